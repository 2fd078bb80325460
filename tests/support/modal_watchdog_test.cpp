// The watchdog and the modal answer turn a dialog or a menu that nobody answers into a failure, not a hang.
#include "modal_watchdog.h"
#include "next_modal.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace caryo::test {
namespace {

using namespace std::chrono_literals;

// The fixture's own watchdog stays as a safety net should the one under test let a dialog hang.
class Garde : public TestGraphique
{
protected:
    ChienDeGarde Court{300ms};
};

TEST_F(Garde, AnUnansweredModalDialogFailsTheTestAndCloses)
{
    Court.Demarre();
    QMessageBox Boite(QMessageBox::Warning, QStringLiteral("Sans réponse"),
                      QStringLiteral("Personne ne répond."));
    EXPECT_NONFATAL_FAILURE(Boite.exec(), "modal dialog QMessageBox \"Sans réponse\"");
    EXPECT_FALSE(Boite.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Garde, AnUnansweredPopUpMenuFailsTheTestAndCloses)
{
    Court.Demarre();
    QMenu Menu;
    Menu.addAction(QStringLiteral("Fusionner"));
    QAction *Choix = Menu.menuAction();
    EXPECT_NONFATAL_FAILURE(Choix = Menu.exec(QPoint(20, 20)), "pop-up QMenu");
    EXPECT_EQ(Choix, nullptr);
    EXPECT_FALSE(Menu.isVisible());
}

TEST_F(Garde, EachDialogOnTopHasItsOwnDeadline)
{
    // The outer dialog opens an inner one that nobody answers: the inner one is closed, then the outer one,
    // which the same answer was waiting on.
    Court.Demarre();
    QDialog Dehors;
    Dehors.setWindowTitle(QStringLiteral("Dehors"));
    QMessageBox Dedans(QMessageBox::Question, QStringLiteral("Dedans"), QStringLiteral("?"));
    QTimer::singleShot(0, &Dehors, [&Dedans] { Dedans.exec(); });
    ::testing::TestPartResultArray Echecs;
    {
        const ::testing::ScopedFakeTestPartResultReporter Releve(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &Echecs);
        Dehors.exec();
    }
    ASSERT_EQ(Echecs.size(), 2);
    EXPECT_THAT(Echecs.GetTestPartResult(0).message(), ::testing::HasSubstr("QMessageBox \"Dedans\""));
    EXPECT_THAT(Echecs.GetTestPartResult(1).message(), ::testing::HasSubstr("QDialog \"Dehors\""));
    EXPECT_FALSE(Dedans.isVisible());
    EXPECT_FALSE(Dehors.isVisible());
}

TEST_F(Garde, AnAnswerThatLeavesTheDialogOpenFailsTheTestAndCloses)
{
    // As a file name written into a file dialog that ignores it: the dialog stays after the answer.
    QDialog Dialogue;
    Dialogue.setWindowTitle(QStringLiteral("Reste ouvert"));
    bool Repondu = false;
    auto Ouvre = [&] {
        const SurProchainModal<QDialog> Reponse([&](QDialog *) { Repondu = true; }, 300ms);
        Dialogue.exec();
    };
    EXPECT_NONFATAL_FAILURE(Ouvre(), "modal dialog QDialog \"Reste ouvert\" still open");
    EXPECT_TRUE(Repondu);
    EXPECT_FALSE(Dialogue.isVisible());
}

TEST_F(Garde, NoDialogComingFailsTheTest)
{
    auto Attend = [] { const SurProchainModal<QMessageBox> Reponse([](QMessageBox *M) { M->accept(); }); };
    EXPECT_NONFATAL_FAILURE(Attend(), "no modal dialog QMessageBox came");
}

TEST_F(Garde, AnAnsweredDialogGivesTheAnswer)
{
    QMessageBox Boite(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Fermer ?"),
                      QMessageBox::Yes | QMessageBox::No);
    const SurProchainModal<QMessageBox> Reponse([](QMessageBox *M) { M->button(QMessageBox::No)->click(); });
    EXPECT_EQ(Boite.exec(), QMessageBox::No);
}

} // namespace
} // namespace caryo::test
