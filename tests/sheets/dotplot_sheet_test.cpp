#include "../drawing/map_test_support.h"
#include "../shell/window_test_support.h"
#include "biology/chromosome.h"
#include "drawing/chromosome_map.h"
#include "drawing/colours.h"
#include "drawing/karyotype_maps.h"
#include "drawing/layers.h"
#include "sheet_fixture.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dotplot.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <functional>

using namespace caryo;
using caryo::test::AlEcran;
using caryo::test::Carte;
using caryo::test::ChoisitDansLaListe;
using caryo::test::ChromosomeAvecCarte;
using caryo::test::Rendu;

namespace {

constexpr TColor32 VertFonce = 0xFF007F00, VertClair = 0xFF00FF00, Gris = 0xFF808080;

class FeuilleDotPlot : public caryo::test::EspaceDeTravail
{
protected:
    void SetUp() override
    {
        EspaceDeTravail::SetUp();
        for (TChromosome *c : {a.get(), b.get()})
            dessins.push_back(TCarteChromosome::CreeAvec(Carte(*c)));
        feuille = support->NvFDotPlotCarte();
        feuille->FOnMouseMove = [this](TScrollFeuille *f, Qt::MouseButtons, Qt::KeyboardModifiers, int, int,
                                       TCustomLayer *) {
            ++mouvements;
            statut = f->Message;
        };
        for (const auto &d : dessins)
            feuille->AjouteCarte(*d);
    }
    void Choisit(int premiere, int seconde)
    {
        feuille->ChoixChrom1->setCurrentIndex(premiere);
        feuille->ChoixChrom2->setCurrentIndex(seconde);
    }
    void Survole(QPoint p) { Souris(feuille->Dessin, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    // Where the rule puts cell (i0, i1): each map has 4 distinct positions, which share the matrix evenly by
    // rank, a cell being a quarter of its width and of its height from its top-left corner.
    QPointF TailleCellule() const
    {
        const TRect m = feuille->Graphe.RectGraphe;
        return {(m.Right - m.Left) / 4.0, (m.Bottom - m.Top) / 4.0};
    }
    QPoint Coin(int i0, int i1) const
    {
        const TRect m = feuille->Graphe.RectGraphe;
        return {m.Left + rnd(i0 * TailleCellule().x()), m.Top + rnd(i1 * TailleCellule().y())};
    }
    QPoint Centre(int i0, int i1) const
    {
        return Coin(i0, i1) +
               QPoint(static_cast<int>(TailleCellule().x() / 2), static_cast<int>(TailleCellule().y() / 2));
    }
    TColor32 Pixel(QPoint p) const { return feuille->Bitmap().Pixel(p.x(), p.y()); }
    // ADH-1 (column 1) matches ADH-2 (row 2) but not adh-2 (row 0); PGK-1 and PGK-2 share column 2 and row 1.
    std::unique_ptr<TChromosome> a =
        ChromosomeAvecCarte("A", {{"z", 0}, {"ADH-1", 10}, {"PGK-1", 20}, {"CENTROMERE", 20}, {"w", 35}});
    std::unique_ptr<TChromosome> b =
        ChromosomeAvecCarte("B", {{"adh-2", 0}, {"PGK-2", 12}, {"ADH-2", 30}, {"y", 40}});
    std::vector<std::unique_ptr<TCarteChromosome>> dessins;
    TFeuilleDotPlotCarte *feuille = nullptr;
    int mouvements = 0;
    QString statut;
};

TEST_F(FeuilleDotPlot, BarreDeChoixEtZoneBlanche)
{
    EXPECT_EQ(feuille->Titre, QStringLiteral("Comparaison des cartes génétiques"));
    EXPECT_EQ(feuille->SorteFenetre, sfDotPlotCarte);
    EXPECT_TRUE(feuille->FenetreComplete);
    EXPECT_EQ(feuille->Label1->text(), QStringLiteral("Comparer"));
    EXPECT_EQ(feuille->Label2->text(), QStringLiteral("et"));
    // At their designed places and sizes, widened to show "Choisir le chromosome" whole in the font at hand.
    EXPECT_EQ(feuille->ChoixChrom1->pos(), QPoint(168, 0));
    EXPECT_GE(feuille->ChoixChrom1->width(), 160);
    EXPECT_EQ(feuille->ChoixChrom1->height(), 23);
    EXPECT_GE(feuille->ChoixChrom2->x(), 368);
    EXPECT_EQ(feuille->ChoixChrom2->y(), 0);
    EXPECT_GE(feuille->ChoixChrom2->width(), 160);
    EXPECT_EQ(feuille->ChoixChrom2->height(), 23);
    EXPECT_EQ(feuille->ChoixChrom1->placeholderText(), QStringLiteral("Choisir le chromosome"));
    EXPECT_FALSE(feuille->ChoixChrom1->isEditable());
    EXPECT_EQ(feuille->Dessin->y(), 26);
    EXPECT_EQ(feuille->FMargeHaut, 20);
    ASSERT_EQ(feuille->MAffichage->actions().size(), 2);
    EXPECT_EQ(feuille->MFondNoir->text(), QStringLiteral("fond noir"));
    EXPECT_TRUE(feuille->MFondNoir->isChecked());
    EXPECT_FALSE(feuille->MFondBlanc->isChecked());
    // Both lists hold both maps, under their names, with nothing chosen.
    for (QComboBox *liste : {feuille->ChoixChrom1, feuille->ChoixChrom2}) {
        ASSERT_EQ(liste->count(), 2);
        EXPECT_EQ(liste->itemText(1), QStringLiteral("B"));
        EXPECT_EQ(liste->currentIndex(), -1);
    }

    // One list chosen: a white area, and the pointer is answered as on any sheet.
    feuille->ChoixChrom1->setCurrentIndex(0);
    EXPECT_EQ(feuille->Graphe.Carte0, nullptr);
    EXPECT_EQ(feuille->Bitmap().Pixel(300, 200), Blanc);
    EXPECT_EQ(feuille->Bitmap().Width(), feuille->Fond->width());
    Survole({300, 200});
    EXPECT_EQ(statut, QStringLiteral("X : 300 Y : 200"));
    EXPECT_FALSE(feuille->Curseur0->Visible());
}

TEST_F(FeuilleDotPlot, CellulesHomologuesEtSurvol)
{
    Choisit(0, 1);
    ASSERT_EQ(feuille->Graphe.Carte0, Carte(*a));
    ASSERT_EQ(feuille->Graphe.Carte1, Carte(*b));
    EXPECT_EQ(Pixel(Centre(1, 2)), VertFonce); // ADH-1 with ADH-2
    EXPECT_EQ(Pixel(Centre(1, 0)), Noir);      // not with adh-2
    EXPECT_EQ(Pixel(Centre(2, 1)), VertFonce);

    // A filled cell under the pointer: bright green, both cursors on the true positions, the loci named.
    Survole(Centre(2, 1));
    EXPECT_EQ(Pixel(Centre(2, 1)), VertClair);
    EXPECT_EQ(statut, QStringLiteral("Chromosome A : PGK-1, CENTROMERE - Chromosome B : PGK-2"));
    EXPECT_EQ(mouvements, 1);
    ASSERT_TRUE(feuille->Curseur0->Visible());
    ASSERT_TRUE(feuille->Curseur1->Visible());
    const TRect &r = feuille->Graphe.RectGraphe;
    const float x20 = static_cast<float>(20 * feuille->Graphe.EchelleCH + r.Left - 1);
    EXPECT_FLOAT_EQ(feuille->Curseur0->Location().Left, x20);
    EXPECT_FLOAT_EQ(feuille->Curseur0->Location().Top, static_cast<float>(r.Bottom + 1));
    EXPECT_FLOAT_EQ(feuille->Curseur0->Location().Bottom, static_cast<float>(r.Bottom + 17));
    const float y12 = static_cast<float>(12 * feuille->Graphe.EchelleCV + r.Top - 1);
    EXPECT_FLOAT_EQ(feuille->Curseur1->Location().Top, y12);
    EXPECT_FLOAT_EQ(feuille->Curseur1->Location().Left, static_cast<float>(r.Left - 17));

    // An empty cell: grey, and the previous one is dark green again.
    Survole(Centre(0, 3));
    EXPECT_EQ(Pixel(Centre(0, 3)), Gris);
    EXPECT_EQ(Pixel(Centre(2, 1)), VertFonce);
    EXPECT_EQ(statut, QStringLiteral("Chromosome A : z - Chromosome B : y"));

    // Leaving the matrix: no highlight, no cursor, the base handler's text.
    Survole({r.Left - 3, r.Top + 5});
    EXPECT_EQ(Pixel(Centre(0, 3)), Noir);
    EXPECT_FALSE(feuille->Curseur0->Visible());
    EXPECT_FALSE(feuille->Curseur1->Visible());
    EXPECT_EQ(feuille->Graphe.I0, -1);
    EXPECT_EQ(statut, QStringLiteral("X : %1 Y : %2").arg(r.Left - 3).arg(r.Top + 5));
}

TEST_F(FeuilleDotPlot, FondNoirEtFondBlanc)
{
    Choisit(0, 1);
    const TRect r = feuille->Graphe.RectGraphe;
    EXPECT_EQ(feuille->Bitmap().Pixel(r.Left - 1, r.Top + 10), Blanc); // no frame on black
    feuille->MFondBlanc->trigger();
    EXPECT_TRUE(feuille->MFondBlanc->isChecked());
    EXPECT_FALSE(feuille->MFondNoir->isChecked());
    EXPECT_EQ(Pixel(Centre(1, 0)), Blanc);
    EXPECT_EQ(Pixel(Centre(1, 2)), VertFonce);
    EXPECT_EQ(feuille->Bitmap().Pixel(r.Left - 1, r.Top + 10), Noir);
    EXPECT_EQ(feuille->Bitmap().Pixel(r.Left + 10, r.Bottom), Noir);
    // Hovering keeps to the chosen background.
    Survole(Centre(1, 0));
    Survole(Centre(1, 2));
    EXPECT_EQ(Pixel(Centre(1, 0)), Blanc);
    feuille->MFondNoir->trigger();
    EXPECT_EQ(Pixel(Centre(1, 0)), Noir);
    EXPECT_EQ(Pixel(Centre(1, 2)), VertFonce); // a redraw removes the highlight
}

TEST_F(FeuilleDotPlot, LeMemeChromosomeDeuxFoisEtSansCentromere)
{
    Choisit(1, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(Centre(i, i)), VertFonce) << i;
    // Map B has no centromere: no green ring on the left strip.
    const TBitmap32 &image = feuille->Bitmap();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < feuille->Graphe.RectGraphe.Left; ++x)
            ASSERT_NE(image.Pixel(x, y), VertClair) << x << "," << y;
}

// The karyotype sheet's "DotPlot" opens the sheet with its maps in both lists; the lists keep the maps, so
// they still serve once the karyotype sheet has gone with its map drawings.
TEST_F(FeuilleDotPlot, OuvertParLaFeuilleDeCaryotype)
{
    TFeuilleCaryotype *caryo = support->NvFCarteCaryo();
    caryo->CarteCaryotype->AjouteChromosome(Carte(*a));
    caryo->CarteCaryotype->AjouteChromosome(Carte(*b));
    caryo->DotPlotClick();
    auto *nouvelle = dynamic_cast<TFeuilleDotPlotCarte *>(support->LaFeuilleActive());
    ASSERT_NE(nouvelle, nullptr);
    ASSERT_EQ(nouvelle->ChoixChrom2->count(), 2);
    EXPECT_EQ(nouvelle->ChoixChrom2->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(nouvelle->ChoixChrom1->itemText(1), QStringLiteral("B"));

    support->RetireFeuille(caryo);
    support->LibereFeuillesRetirees();
    nouvelle->ChoixChrom1->setCurrentIndex(1);
    nouvelle->ChoixChrom2->setCurrentIndex(0);
    EXPECT_EQ(nouvelle->Graphe.Carte0, Carte(*b));
    EXPECT_EQ(nouvelle->Graphe.Carte1, Carte(*a));
    EXPECT_EQ(nouvelle->Graphe.DotPlot.NombreCellules(), 2u); // ADH and PGK
}

// Every choice of maps and of background shows on screen at once, as a full repaint would show it.
TEST_F(FeuilleDotPlot, ChaqueChoixSeVoitAussitot)
{
    QImage avant = AlEcran(feuille->Dessin);
    const std::vector<std::pair<std::string, std::function<void()>>> etapes{
        {"les deux cartes choisies",
         [this] {
             ChoisitDansLaListe(feuille->ChoixChrom1, 0);
             ChoisitDansLaListe(feuille->ChoixChrom2, 1);
         }},
        {"une autre seconde carte", [this] { ChoisitDansLaListe(feuille->ChoixChrom2, 0); }},
        {"fond blanc", [this] { feuille->MFondBlanc->trigger(); }},
        {"fond noir", [this] { feuille->MFondNoir->trigger(); }},
    };
    for (const auto &[nom, action] : etapes) {
        action();
        const QImage ecran = AlEcran(feuille->Dessin);
        EXPECT_TRUE(ecran == Rendu(feuille->Dessin)) << nom;
        EXPECT_FALSE(ecran == avant) << nom;
        avant = ecran;
    }
    EXPECT_EQ(feuille->Graphe.Carte1, Carte(*a));
}

// Paint events of a widget, in order.
class Peintures : public QObject
{
public:
    std::vector<QRegion> Regions;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent *>(e)->region());
        return false;
    }
};

// A pointer move over the matrix repaints the two cells and the cursors, not the whole image.
TEST_F(FeuilleDotPlot, UnSurvolNeRepeintQueCeQuiChange)
{
    Choisit(0, 1);
    Survole(Centre(1, 1));
    QApplication::processEvents();
    Peintures peintures;
    feuille->Dessin->installEventFilter(&peintures);
    Survole(Centre(2, 1));
    QApplication::processEvents();
    feuille->Dessin->removeEventFilter(&peintures);
    ASSERT_FALSE(peintures.Regions.empty());
    QRegion repeint;
    for (const QRegion &r : peintures.Regions)
        repeint += r;
    EXPECT_TRUE(repeint.contains(Coin(1, 1)));
    EXPECT_TRUE(repeint.contains(Coin(2, 1)));
    // The cursors moved along the first map's axis; far cells of the matrix were left alone.
    const TFloatRect curseur = feuille->Curseur0->Location();
    EXPECT_TRUE(
        repeint.contains(QPoint(static_cast<int>(curseur.Left) + 1, static_cast<int>(curseur.Top) + 1)));
    EXPECT_FALSE(repeint.contains(Centre(3, 3)));
    EXPECT_FALSE(repeint.contains(Centre(0, 3)));
}

// Zoomed in or out, the pointer names the cell under it and the cursors stand on the true positions of the
// image; what a move repaints is where the screen shows the cells and the cursor.
TEST_F(FeuilleDotPlot, SousLeZoomLeSurvolEtLesCurseursSuiventLImage)
{
    Choisit(0, 1);
    for (const double zoom : {0.5, 2.0, 4.0}) {
        feuille->SetZoom(zoom);
        ASSERT_DOUBLE_EQ(feuille->Zoom(), zoom);
        // The matrix fills what the window shows of the image, which the zoom changes: its scales are read
        // after it, and the true positions placed by the same rule as at real size.
        const TRect &r = feuille->Graphe.RectGraphe;
        const float x20 = static_cast<float>(20 * feuille->Graphe.EchelleCH + r.Left - 1);
        const float y12 = static_cast<float>(12 * feuille->Graphe.EchelleCV + r.Top - 1);
        ImageCalques *dessin = feuille->Dessin;
        Survole(dessin->VersEcran(Centre(1, 1)));
        QApplication::processEvents();
        Peintures peintures;
        dessin->installEventFilter(&peintures);
        Survole(dessin->VersEcran(Centre(2, 1)));
        QApplication::processEvents();
        dessin->removeEventFilter(&peintures);

        EXPECT_EQ(Pixel(Centre(2, 1)), VertClair) << zoom;
        EXPECT_EQ(statut, QStringLiteral("Chromosome A : PGK-1, CENTROMERE - Chromosome B : PGK-2")) << zoom;
        ASSERT_TRUE(feuille->Curseur0->Visible()) << zoom;
        EXPECT_FLOAT_EQ(feuille->Curseur0->Location().Left, x20) << zoom;
        EXPECT_FLOAT_EQ(feuille->Curseur1->Location().Top, y12) << zoom;

        QRegion repeint;
        for (const QRegion &z : peintures.Regions)
            repeint += z;
        EXPECT_TRUE(repeint.contains(dessin->VersEcran(Centre(2, 1)))) << zoom;
        EXPECT_TRUE(repeint.contains(dessin->VersEcran(Centre(1, 1)))) << zoom;
        const TFloatRect curseur = feuille->Curseur0->Location();
        EXPECT_TRUE(repeint.contains(
            dessin->VersEcran(QPoint(static_cast<int>(curseur.Left) + 1, static_cast<int>(curseur.Top) + 1))))
            << zoom;
        EXPECT_FALSE(repeint.contains(dessin->VersEcran(Centre(0, 3)))) << zoom;
    }
}

} // namespace
