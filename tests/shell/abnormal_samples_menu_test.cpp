// « Fichier > Exemples > Caryotypes anormaux »: the documents of the samples' "anomalies" folder, named by
// their title, each opening its karyotype with its formula on the tab and under the drawings.
#include "abnormal_samples.h"
#include "drawing/karyotype_ideogram.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

class ExemplesDAnomalies : public FenetreMontree
{
protected:
    void SetUp() override
    {
        // The order counts: the window must exist before it is given a folder, and the folder must
        // be filled before ListeExemples reads it.
        FenetreMontree::SetUp();
        FaitExemplesAnormaux(exemples);
        fenetre.ListeExemples({exemples.Dossier});
    }

    // The sub-menus opened from the keyboard one in the other, as ChoisitDansLeSousMenu opens one: the
    // entries of the last, as it shows them, or nothing when one does not open.
    QMenu *OuvreLesSousMenus(const QStringList &Chemin)
    {
        // Stays null unless OuvreLeMenu fills it, hence the test at the head of the loop. An empty
        // path gives the "Fichier" menu itself.
        QMenu *menu = nullptr;
        OuvreLeMenu(fenetre, QStringLiteral("Fichier"), menu);
        for (const QString &sousMenu : Chemin) {
            if (!menu)
                return nullptr;
            QAction *porte = nullptr;
            for (QAction *a : menu->actions())
                if (Legende(a) == sousMenu && a->isVisible() && a->menu())
                    porte = a;
            if (!porte)
                return nullptr;
            // Down wraps round at the end of a menu, so the count bounds the search: a menu of 10
            // actions gets at most 11 presses, enough to reach any selectable entry from any
            // start.
            for (qsizetype pas = 0; pas <= menu->actions().size() && menu->activeAction() != porte; ++pas)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu *sous = porte->menu();
            // The sub-menu may open only after a delay, so it is given up to two seconds. If the
            // entry was never reached, this wait runs out and the result is null.
            if (!QTest::qWaitFor([sous] { return sous->isVisible(); }, 2000))
                return nullptr;
            menu = sous;
        }
        return menu;
    }

    // Kept by the fixture because its QTemporaryDir deletes the folder when destroyed, and the
    // menu entries refer to files in it.
    ExemplesAnormaux exemples;
};

} // namespace

TEST_F(ExemplesDAnomalies, LeSousMenuNommeChaqueDocumentEtLOuvre)
{
    const QString trisomie = exemples.Dossier + QStringLiteral("/anomalies/trisomie-21.XKyx");
    QMenu *anomalies = OuvreLesSousMenus({QStringLiteral("Exemples"), QStringLiteral("Caryotypes anormaux")});
    ASSERT_NE(anomalies, nullptr);
    QStringList titres;
    QAction *entree = nullptr;
    for (QAction *a : anomalies->actions()) {
        titres << Legende(a);
        // Entries carry their document's path as data, which identifies the right one whatever
        // title it shows.
        if (a->data().toString() == trisomie)
            entree = a;
    }
    // The entries follow the order of the file names. "illisible.XKyx" has no title to read and
    // shows its base name; "notes.txt" is left out for its extension.
    EXPECT_EQ(
        titres,
        (QStringList{
            QStringLiteral("illisible"),
            exemples.Noms.value(exemples.Dossier + QStringLiteral("/anomalies/mosaique-turner.XKyx")),
            exemples.Noms.value(exemples.Dossier + QStringLiteral("/anomalies/syndrome-de-turner.XKyx")),
            exemples.Noms.value(trisomie)}));
    ASSERT_NE(entree, nullptr);
    QTest::mouseClick(anomalies, Qt::LeftButton, {}, anomalies->actionGeometry(entree).center());
    QApplication::processEvents();

    TScrollSupport &support = *fenetre.Etat.MonScrollSupport;
    // Just one sheet: opening the abnormal karyotype must not also open a page for its species.
    ASSERT_EQ(support.NombreFeuilles(), 1);
    auto *page = dynamic_cast<TFeuilleCaryotype *>(support.Feuille(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SchemaCaryotype->NombreChromosomes(), 47);
    EXPECT_EQ(support.Header->tabText(0), QStringLiteral("47,XY,+21"));
    EXPECT_EQ(page->Formule().Texte, "47,XY,+21");
}

TEST_F(ExemplesDAnomalies, SansDossierDAnomaliesPasDeSousMenu)
{
    // The fixture's folder has anomalies, so the sub-menu is there at first; without this check
    // its absence below could pass for the wrong reason.
    EXPECT_TRUE(fenetre.MExemplesAnormaux->menuAction()->isVisible());
    EXPECT_TRUE(fenetre.MExemples->actions().contains(fenetre.MExemplesAnormaux->menuAction()));
    QTemporaryDir autre;
    ASSERT_TRUE(QFile::copy(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"),
                            autre.filePath(QStringLiteral("homo-sapiens-400.XKyx"))));
    // A second call replaces the earlier list. This folder holds the human sample alone, so the
    // sub-menu must be taken out of the menu, not merely emptied, leaving a single entry.
    fenetre.ListeExemples({autre.path()});
    EXPECT_FALSE(fenetre.MExemples->actions().contains(fenetre.MExemplesAnormaux->menuAction()));
    ASSERT_EQ(fenetre.MExemples->actions().size(), 1);
    // An ordinary sample goes by its file's base name, unlike the abnormal ones, which go by their
    // title.
    EXPECT_EQ(Legende(fenetre.MExemples->actions().front()), QStringLiteral("homo-sapiens-400"));
}
