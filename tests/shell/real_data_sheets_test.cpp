// The dot-plot and geographic sheets in the main window on real data: two Arabidopsis maps of chromosome 1
// and the oak records of Mexico. With CARYO_CAPTURES naming a folder, each test also saves the window there;
// the pictures of docs/images/ were taken under Xvfb with
//   CARYO_CAPTURES=$PWD/docs/images QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
//     build/bin/test_shell --gtest_filter='DonneesReelles.*'
#include "biology/genetic_map.h"
#include "drawing/dot_plot.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"
#include "files/imports/genetic_map_import.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/geographic_commands.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

class DonneesReelles : public caryo::test::FenetreMontree
{
protected:
    void Capture(const QString &nom)
    {
        const QString dossier = qEnvironmentVariable("CARYO_CAPTURES");
        if (dossier.isEmpty())
            return;
        QApplication::processEvents();
        EXPECT_TRUE(fenetre.grab().save(QDir(dossier).filePath(nom)));
    }
};

TEST_F(DonneesReelles, DotPlotDeDeuxCartesDArabidopsis)
{
    TScrollSupport &support = *fenetre.Etat.MonScrollSupport;
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/arabidopsis-chromosome-1-pair.tsv"));
    ASSERT_EQ(support.NombreFeuilles(), 1);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Outils"), QStringLiteral("DotPlot"));
    auto *feuille = dynamic_cast<TFeuilleDotPlotCarte *>(support.LaFeuilleActive());
    ASSERT_NE(feuille, nullptr);
    ASSERT_EQ(feuille->ChoixChrom1->count(), 2);
    ASSERT_EQ(feuille->ChoixChrom1->itemText(0), QStringLiteral("G1"));
    ASSERT_EQ(feuille->ChoixChrom2->itemText(1), QStringLiteral("M1"));
    caryo::test::ChoisitDansLaListe(feuille->ChoixChrom1, 0); // G1, across
    caryo::test::ChoisitDansLaListe(feuille->ChoixChrom2, 1); // M1, down
    const DessinDotPlot &g = feuille->Graphe;
    ASSERT_EQ(g.DotPlot.NombreCellules(), 24u);

    // The pointer on a filled cell in the middle: bright green, and both loci share their stem.
    int i0 = g.DotPlot.NombreColonnes() / 2;
    while (g.DotPlot.Lignes(i0).empty())
        ++i0;
    const int i1 = g.DotPlot.Lignes(i0).front();
    // The cell's centre by the rule: the 26 positions of G1 and the 28 of M1 share the matrix evenly by rank.
    ASSERT_EQ(g.DotPlot.NombreColonnes(), 26);
    ASSERT_EQ(g.DotPlot.NombreLignes(), 28);
    const TRect m = g.RectGraphe;
    const Real dx = (m.Right - m.Left) / 26.0, dy = (m.Bottom - m.Top) / 28.0;
    const QPoint p(m.Left + rnd(i0 * dx) + static_cast<int>(dx / 2),
                   m.Top + rnd(i1 * dy) + static_cast<int>(dy / 2));
    QMouseEvent survol(QEvent::MouseMove, QPointF(p), feuille->Dessin->mapToGlobal(QPointF(p)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(feuille->Dessin, &survol);
    EXPECT_EQ(feuille->Bitmap().Pixel(p.x(), p.y()), 0xFF00FF00u);
    const QString statut = fenetre.PanelPos->text();
    const QString g1 = QString::fromStdString(NomsALaPosition(*g.Carte0, i0));
    const QString m1 = QString::fromStdString(NomsALaPosition(*g.Carte1, i1));
    EXPECT_EQ(statut, QStringLiteral("Chromosome G1 : ") + g1 + QStringLiteral(" - Chromosome M1 : ") + m1);
    EXPECT_TRUE(GeneHomologue(g1.toStdString(), m1.toStdString(), "-") || g1.contains(QLatin1Char(',')) ||
                m1.contains(QLatin1Char(',')));
    EXPECT_TRUE(feuille->Curseur0->Visible());
    Capture(QStringLiteral("dotplot-arabidopsis-g1-m1.png"));
}

TEST_F(DonneesReelles, CarteDesChenesDuMexique)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/quercus-frequent.tsv"));
    TFeuilleCarteGeo *feuille = fenetre.Etat.LaCarteGeo;
    ASSERT_NE(feuille, nullptr);
    EXPECT_EQ(feuille->Carte->NombreEspeces, 17);
    EXPECT_EQ(feuille->Legende->Etiquettes.size(), 17u);
    // The frame is fitted to Mexico.
    EXPECT_GT(feuille->Carte->LatMin, 10);
    EXPECT_LT(feuille->Carte->LatMax, 35);
    EXPECT_GT(feuille->Carte->LongMin, -120);
    EXPECT_LT(feuille->Carte->LongMax, -85);
    // Larger marks, as a reader of the picture would want them.
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"),
                                   QStringLiteral("Agrandir les marques"));
    EXPECT_EQ(feuille->Carte->LgSigne, 3);
    Capture(QStringLiteral("geographic-sheet-quercus.png"));
}

} // namespace
