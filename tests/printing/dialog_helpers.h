#pragma once
// Helpers for driving the print layout dialog in tests.
#include "modal_watchdog.h"
#include "next_modal.h"
#include "printing/print_dialog.h"

#include <QImage>
#include <QSpinBox>
#include <QTest>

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

} // namespace caryo::test
