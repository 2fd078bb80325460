#pragma once
// A watchdog for widget tests: a modal dialog or a pop-up menu that nobody answers would keep its nested
// event loop running forever; the watchdog closes it past a deadline and fails the test instead.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <gtest/gtest.h>

namespace caryo::test {

// Closes a dialog as its cancel button does, or a menu as Escape does; one that refuses is hidden, which
// still ends the exec() that waits for it.
inline void FermeFenetre(QWidget *Fenetre)
{
    QPointer<QWidget> Garde(Fenetre);
    if (auto *Dialogue = qobject_cast<QDialog *>(Fenetre)) {
        Dialogue->reject();
    } else {
        Fenetre->close();
    }
    if (Garde && Garde->isVisible()) {
        Garde->hide();
    }
}

// Watches the window on top of the others: the active pop-up menu, else the active modal dialog. When the
// same one stays on top longer than the deadline, it reports it as a failure of the current test and closes
// it, which ends the exec() that waits for it. It runs on its own timer, whatever the test does, but only
// while an event loop turns: exactly when a dialog can be waiting for an answer.
class ChienDeGarde
{
public:
    // A few seconds: far more than any test needs to answer a dialog, even on a loaded machine.
    static constexpr std::chrono::milliseconds DelaiParDefaut{5000};

    explicit ChienDeGarde(std::chrono::milliseconds Delai = DelaiParDefaut) : Delai(Delai)
    {
        Minuterie.setInterval(50);
        QObject::connect(&Minuterie, &QTimer::timeout, [this] { Inspecte(); });
    }

    void Demarre()
    {
        Dessus.clear();
        Minuterie.start();
    }
    void Arrete() { Minuterie.stop(); }

private:
    void Inspecte()
    {
        QWidget *Fenetre = QApplication::activePopupWidget();
        if (!Fenetre) {
            Fenetre = QApplication::activeModalWidget();
        }
        // The deadline runs from the moment a window comes on top: a dialog under another one waits for
        // that one, not for the test.
        if (Fenetre != Dessus) {
            Dessus = Fenetre;
            Depuis.start();
            return;
        }
        if (!Fenetre || Depuis.elapsed() < Delai.count()) {
            return;
        }
        ADD_FAILURE() << (Fenetre->windowType() == Qt::Popup ? "pop-up " : "modal dialog ")
                      << Fenetre->metaObject()->className() << " \"" << Fenetre->windowTitle().toStdString()
                      << "\" left open for " << Delai.count() << " ms: closed by the watchdog";
        FermeFenetre(Fenetre);
        Dessus.clear();
    }

    std::chrono::milliseconds Delai;
    QTimer Minuterie;
    QPointer<QWidget> Dessus;
    QElapsedTimer Depuis;
};

// The base of every fixture whose test can open a modal dialog or a pop-up menu: the watchdog runs from
// SetUp to TearDown. A fixture that overrides them calls these first and last.
class TestGraphique : public ::testing::Test
{
protected:
    void SetUp() override { Garde.Demarre(); }
    void TearDown() override { Garde.Arrete(); }

private:
    ChienDeGarde Garde;
};

} // namespace caryo::test
