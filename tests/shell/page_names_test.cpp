// Page names as a lesson makes them: each tab says in a word or two what its page shows, and pages that
// differ never bear the same title (in the tabs, the page-fusion menu and the window caption).
#include "biology/karyotype.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

const QString DocumentHumain = QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx");

class NomsDesPages : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    QStringList Onglets()
    {
        QStringList textes;
        for (int i = 0; i < Support().Header->count(); ++i)
            textes << Support().Header->tabText(i);
        return textes;
    }
    QStringList Titres()
    {
        QStringList titres;
        for (int i = 0; i < Support().NombreFeuilles(); ++i)
            titres << Support().Feuille(i)->Titre;
        return titres;
    }
    // Page I shown by its tab, then the button clicked.
    void DepuisLaPage(int I, QToolButton *Bouton)
    {
        caryo::test::CliqueOnglet(Support().Header, I);
        ASSERT_EQ(Support().LaFeuilleActive(), Support().Feuille(I));
        ASSERT_TRUE(Bouton->isVisible()) << Bouton->objectName().toStdString();
        QTest::mouseClick(Bouton, Qt::LeftButton);
    }
};

} // namespace

TEST_F(NomsDesPages, LesOngletsDisentCeQueMontreLaPageEtLesTitresDiffèrent)
{
    fenetre.OuvreDocument(DocumentHumain);
    ASSERT_EQ(Support().NombreFeuilles(), 1);
    DepuisLaPage(0, fenetre.Bfemelle); // 1
    DepuisLaPage(0, fenetre.Bfemelle); // 2: a second female
    DepuisLaPage(0, fenetre.Bmale);    // 3
    DepuisLaPage(3, fenetre.Bgametes); // 4 and 5: the male's gametes X and Y
    DepuisLaPage(1, fenetre.Bgametes); // 6: the first female's gamete X
    ASSERT_EQ(Support().NombreFeuilles(), 7);
    // The female gamete fused with the male gamete Y, through the page-fusion menu.
    const QString gameteY = Support().Feuille(5)->Titre;
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Edition"),
                                       QStringLiteral("Fusionner avec la page..."), gameteY);
    ASSERT_EQ(Support().NombreFeuilles(), 8);

    EXPECT_EQ(Onglets(), (QStringList{"Homme", "Femelle", "Femelle 2", "Mâle", "Gamète (X)", "Gamète (Y)",
                                      "Gamète 2 (X)", "Zygote"}));
    const QStringList titres = Titres();
    EXPECT_EQ(QSet<QString>(titres.begin(), titres.end()).size(), titres.size())
        << titres.join(" | ").toStdString();
    // The usual titles stay where they are the first of their kind; a repeated one is numbered.
    EXPECT_EQ(titres[1], QStringLiteral("Caryotype de femme (Homo sapiens)"));
    EXPECT_EQ(titres[2], QStringLiteral("Caryotype de femme 2 (Homo sapiens)"));
    EXPECT_EQ(titres[3], QStringLiteral("Caryotype d'homme (Homo sapiens)"));
    EXPECT_EQ(titres[4], QStringLiteral("Caryotype de gamète mâle d'être humain (Homo sapiens)"));
    EXPECT_EQ(titres[5], QStringLiteral("Caryotype de gamète mâle d'être humain 2 (Homo sapiens)"));
    EXPECT_EQ(titres[6], QStringLiteral("Caryotype de gamète femelle d'être humain (Homo sapiens)"));
    // A zygote of a Y gamete is a man's karyotype: its title says so, its tab says how it was made.
    EXPECT_EQ(titres[7], QStringLiteral("Caryotype d'homme 2 (Homo sapiens)"));
    // The karyotypes keep the names their derivation gives them: a document saved from them reads as before.
    const auto *zygote = dynamic_cast<const TFeuilleCaryotype *>(Support().Feuille(7));
    ASSERT_NE(zygote, nullptr);
    EXPECT_EQ(zygote->Caryotype->Nom, "Caryotype d'homme (Homo sapiens)");

    // The window caption and the fusion menu use the distinct titles.
    EXPECT_EQ(fenetre.windowTitle(), titres[7]);
    QStringList fusions;
    for (const QAction *a : fenetre.MFusionnerPages->actions())
        fusions << caryo::test::Legende(a);
    EXPECT_EQ(fusions.size(), 7);
    EXPECT_EQ(QSet<QString>(fusions.begin(), fusions.end()).size(), fusions.size());

    // Closing a page leaves the others' titles as they were; the tabs follow the pages that remain.
    caryo::test::CliqueOnglet(Support().Header, 1);
    fenetre.FermerP();
    EXPECT_EQ(Support().Feuille(1)->Titre, QStringLiteral("Caryotype de femme 2 (Homo sapiens)"));
    EXPECT_EQ(Onglets(), (QStringList{"Homme", "Femelle", "Mâle", "Gamète (X)", "Gamète (Y)", "Gamète 2 (X)",
                                      "Zygote"}));
}
