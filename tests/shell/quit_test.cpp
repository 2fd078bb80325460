// Quitting: with pages made during the session from others open (derived karyotypes, gametes, fusions, the
// comparison page), "Quitter" asks first and Escape keeps the program open; otherwise it quits at once.
#include "drag_support.h"
#include "next_modal.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

const QString DocumentEspece = QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
const QString Question = QStringLiteral("Des pages ont été créées pendant la séance. Quitter quand même ?");

class Quitter : public caryo::test::FenetreMontree
{
protected:
    void SetUp() override
    {
        FenetreMontree::SetUp();
        // The window closes for good in these tests: the application must not stop its event loops then.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        QApplication::setQuitOnLastWindowClosed(true);
        FenetreMontree::TearDown();
    }
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    // "Fichier", "Quitter" in the menu bar, the question (if any) answered by Reponse; the question asked.
    QString ChoisitQuitter(const std::function<void(TFMessage *)> &Reponse)
    {
        QString question;
        auto repond = [&](TFMessage *dialogue) {
            question = dialogue->MonMessage->text();
            Reponse(dialogue);
        };
        std::optional<test::SurProchainModal<TFMessage>> reponse;
        if (Reponse)
            reponse.emplace(repond);
        test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Quitter"));
        QApplication::processEvents();
        return question;
    }

    // Drags a chromosome of the active page onto "Comp", which makes the comparison page.
    void GlisseSurComp()
    {
        TScrollFeuille *feuille = Support().LaFeuilleActive();
        ASSERT_NE(feuille, nullptr);
        test::GlisseSurBouton(fenetre, feuille, feuille->LesMobiles.front().get(), fenetre.BComp);
    }
};

TEST_F(Quitter, SansPageDeriveeLeProgrammeSeFermeSansQuestion)
{
    fenetre.OuvreDocument(DocumentEspece);
    EXPECT_EQ(ChoisitQuitter(nullptr), QString());
    EXPECT_FALSE(fenetre.isVisible());
}

TEST_F(Quitter, UnePageDeriveeFaitDemanderEtEchapGardeLeProgramme)
{
    fenetre.OuvreDocument(DocumentEspece);
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    EXPECT_EQ(ChoisitQuitter([](TFMessage *d) { QTest::keyClick(d, Qt::Key_Escape); }), Question);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(Support().NombreFeuilles(), 2);
    EXPECT_EQ(ChoisitQuitter([](TFMessage *d) { QTest::mouseClick(d->BNon, Qt::LeftButton); }), Question);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(ChoisitQuitter([](TFMessage *d) { QTest::mouseClick(d->BOui, Qt::LeftButton); }), Question);
    EXPECT_FALSE(fenetre.isVisible());
}

// Closing the window by its frame asks the same question; the page of a document alone does not.
TEST_F(Quitter, FermerLaFenetreDemandeAussi)
{
    fenetre.OuvreDocument(DocumentEspece);
    QTest::mouseClick(fenetre.Bfemelle, Qt::LeftButton);
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    QString question;
    {
        const test::SurProchainModal<TFMessage> reponse([&](TFMessage *d) {
            question = d->MonMessage->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_FALSE(fenetre.close());
    }
    EXPECT_EQ(question, Question);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(Support().NombreFeuilles(), 2);
    {
        const test::SurProchainModal<TFMessage> reponse(
            [](TFMessage *d) { QTest::keyClick(d, Qt::Key_Return); });
        EXPECT_TRUE(fenetre.close());
    }
    EXPECT_FALSE(fenetre.isVisible());
}

TEST_F(Quitter, GametesFusionEtComparaisonSontDesPagesDerivees)
{
    fenetre.OuvreDocument(DocumentEspece);
    fenetre.OuvreDocument(DocumentEspece);
    caryo::test::CliqueOnglet(Support().Header, 0);
    const std::vector<std::pair<const char *, std::function<void()>>> facons{
        {"gamètes", [this] { QTest::mouseClick(fenetre.Bgametes, Qt::LeftButton); }},
        {"fusion",
         [this] {
             // The pop-up of "Fusionner", its one entry: the other document page.
             QTest::mouseClick(fenetre.Bfusionner, Qt::LeftButton);
             ASSERT_TRUE(fenetre.PopupMFusionner->isVisible());
             QAction *entree = fenetre.PopupMFusionner->actions().value(0);
             ASSERT_NE(entree, nullptr);
             QTest::mouseClick(fenetre.PopupMFusionner, Qt::LeftButton, {},
                               fenetre.PopupMFusionner->actionGeometry(entree).center());
         }},
        {"comparaison", [this] { GlisseSurComp(); }},
    };
    for (const auto &[comment, fait] : facons) {
        fait();
        ASSERT_GT(Support().NombreFeuilles(), 2) << comment;
        EXPECT_EQ(ChoisitQuitter([](TFMessage *d) { QTest::keyClick(d, Qt::Key_Escape); }), Question)
            << comment;
        EXPECT_TRUE(fenetre.isVisible()) << comment;
        // The new pages closed with the dustbin, the program quits unasked again.
        while (Support().NombreFeuilles() > 2) {
            caryo::test::CliqueOnglet(Support().Header, 2);
            const test::SurProchainModal<TFMessage> oui([](TFMessage *d) { d->BOui->click(); });
            QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
        }
        QApplication::processEvents();
        caryo::test::CliqueOnglet(Support().Header, 0);
    }
    EXPECT_EQ(ChoisitQuitter(nullptr), QString());
    EXPECT_FALSE(fenetre.isVisible());
}

} // namespace
