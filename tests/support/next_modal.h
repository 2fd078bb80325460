#pragma once
// Answers the next modal dialog of a test from inside the nested event loop that waits for it.
#include "modal_watchdog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace caryo::test {

// Runs Action on the next modal dialog of type T once it shows; Action answers it. Declare it just before
// the command that opens the dialog; it works until it goes out of scope. It keeps watching until the
// answered dialog has closed, so a dialog that an answer left open cannot keep its exec() running: it fails
// the test and closes the dialog past the deadline, as it does when no such dialog comes at all.
template <typename T> class SurProchainModal
{
public:
    explicit SurProchainModal(std::function<void(T *)> Action,
                              std::chrono::milliseconds Delai = ChienDeGarde::DelaiParDefaut)
        : Action(std::move(Action)), Delai(Delai)
    {
        Chrono.start();
        Minuterie.setInterval(10);
        QObject::connect(&Minuterie, &QTimer::timeout, [this] { Inspecte(); });
        Minuterie.start();
    }
    SurProchainModal(const SurProchainModal &) = delete;
    SurProchainModal &operator=(const SurProchainModal &) = delete;
    ~SurProchainModal()
    {
        if (Etape == Attente) {
            ADD_FAILURE() << "no modal dialog " << T::staticMetaObject.className() << " came";
        }
    }

private:
    enum EtapeReponse { Attente, Repondu, Fini };

    void Inspecte()
    {
        if (Etape == Attente) {
            if (auto *Modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
                Etape = Repondu;
                Dialogue = Modal;
                Chrono.restart();
                // Action may turn event loops of its own, during which this goes on watching.
                Action(Modal);
            } else if (Chrono.elapsed() > Delai.count()) {
                ADD_FAILURE() << "no modal dialog " << T::staticMetaObject.className() << " within "
                              << Delai.count() << " ms";
                Termine();
            }
        } else if (Etape == Repondu) {
            if (!Dialogue || !Dialogue->isVisible()) {
                Termine();
            } else if (Chrono.elapsed() > Delai.count()) {
                ADD_FAILURE() << "modal dialog " << T::staticMetaObject.className() << " \""
                              << Dialogue->windowTitle().toStdString() << "\" still open " << Delai.count()
                              << " ms after its answer: closed";
                FermeFenetre(Dialogue);
                Termine();
            }
        }
    }
    void Termine()
    {
        Etape = Fini;
        Minuterie.stop();
    }

    std::function<void(T *)> Action;
    std::chrono::milliseconds Delai;
    EtapeReponse Etape = Attente;
    QPointer<T> Dialogue;
    QElapsedTimer Chrono;
    QTimer Minuterie;
};

} // namespace caryo::test
