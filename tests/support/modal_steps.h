#pragma once
// Answers the modal dialogs that a command opens, from a timer that keeps watching while the command's
// own event loops run.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace caryo::test {

// One step per dialog to come, in order. A step still waiting at the deadline fails the test, and every
// dialog still open then is rejected: nothing is left hanging.
class Dialogues
{
public:
    template <typename T> void Puis(std::function<void(T *)> Action)
    {
        etapes_.push_back({[](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                           [Action](QWidget *w) { Action(qobject_cast<T *>(w)); }});
    }

    void Demarre()
    {
        chrono_.start();
        minuterie_ = std::make_unique<QTimer>();
        QObject::connect(minuterie_.get(), &QTimer::timeout, [this] { Regarde(); });
        minuterie_->start(20);
    }

    // Lets the event loop run until every step was taken.
    void Attend()
    {
        while (!Fini() && chrono_.elapsed() < DelaiMs)
            QTest::qWait(20);
        Regarde();
    }

    bool Fini() const { return suivante_ >= etapes_.size(); }

private:
    static constexpr qint64 DelaiMs = 15000;

    struct Etape
    {
        std::function<bool(QWidget *)> Reconnait;
        std::function<void(QWidget *)> Action;
    };

    void Regarde()
    {
        if (occupe_) // an action waiting for events lets this timer run again
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != dejaVu_ && !Fini() && etapes_[suivante_].Reconnait(modal)) {
            dejaVu_ = modal;
            occupe_ = true;
            etapes_[suivante_++].Action(modal);
            occupe_ = false;
            return;
        }
        if (chrono_.elapsed() < DelaiMs)
            return;
        if (!Fini())
            ADD_FAILURE() << "step " << suivante_ + 1 << " of " << etapes_.size() << " never came";
        suivante_ = etapes_.size();
        // Past the deadline every dialog still open goes, one at each tick.
        if (auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "dialog still open: " << dialogue->windowTitle().toStdString();
            dialogue->reject();
        }
    }

    std::vector<Etape> etapes_;
    std::size_t suivante_ = 0;
    bool occupe_ = false;
    QPointer<QWidget> dejaVu_;
    QElapsedTimer chrono_;
    std::unique_ptr<QTimer> minuterie_;
};

} // namespace caryo::test
