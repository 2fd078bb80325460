#pragma once
// Helpers for driving the print layout dialog in tests.
#include "printing/print_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace caryo::test {

// A picture of one colour.
inline QImage Uni(int Largeur, int Hauteur, QColor Couleur = QColor(30, 90, 200))
{
    QImage Image(Largeur, Hauteur, QImage::Format_ARGB32);
    Image.fill(Couleur);
    return Image;
}

template <typename T> T *Controle(const QWidget &Dialogue, const char *Nom)
{
    T *W = Dialogue.findChild<T *>(QString::fromLatin1(Nom));
    EXPECT_NE(W, nullptr) << Nom;
    return W;
}

// Types a value into a spin box as a user does: select everything, then the digits.
inline void Tape(QSpinBox *Spin, int Valeur)
{
    QTest::keyClick(Spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Spin, QString::number(Valeur));
    ASSERT_EQ(Spin->value(), Valeur);
}

// Runs Action on the next modal dialog of type T once it shows; fails the test, and closes whatever modal
// dialog is up, when none comes within a few seconds.
template <typename T> void SurProchainModal(std::function<void(T *)> Action)
{
    auto *Minuterie = new QTimer;
    auto *Chrono = new QElapsedTimer;
    Chrono->start();
    QObject::connect(Minuterie, &QTimer::timeout, [Minuterie, Chrono, Action] {
        if (auto *Modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
            Minuterie->stop();
            Minuterie->deleteLater();
            delete Chrono;
            Action(Modal);
        } else if (Chrono->elapsed() > 5000) {
            Minuterie->stop();
            Minuterie->deleteLater();
            delete Chrono;
            ADD_FAILURE() << "no modal dialog of the expected kind";
            if (auto *Autre = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                Autre->reject();
            }
        }
    });
    Minuterie->start(10);
}

} // namespace caryo::test
