#include "drawing/bitmap32.h"
#include "drawing/dot_plot.h"
#include "drawing/types2d.h"
#include "map_test_support.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace caryo;
using caryo::test::Carte;
using caryo::test::ChromosomeAvecCarte;

namespace {

// The cells as the pair scan defines them: some locus of column i0 and some locus of row i1 homologous.
std::set<std::pair<int, int>> CellulesParPaires(TDonneesCarte &c0, TDonneesCarte &c1)
{
    c0.ClasseGenes();
    c1.ClasseGenes();
    std::set<std::pair<int, int>> cellules;
    for (int i0 = 0; i0 < c0.NbPositions; ++i0)
        for (int i1 = 0; i1 < c1.NbPositions; ++i1)
            for (const TEmplacementGene *a : c0.ListeGenesParPosition[static_cast<std::size_t>(i0)])
                for (const TEmplacementGene *b : c1.ListeGenesParPosition[static_cast<std::size_t>(i1)])
                    if (GeneHomologue(a->Nom, b->Nom, "-"))
                        cellules.emplace(i0, i1);
    return cellules;
}

std::set<std::pair<int, int>> CellulesDe(const MatriceDotPlot &m)
{
    std::set<std::pair<int, int>> cellules;
    for (int i0 = 0; i0 < m.NombreColonnes(); ++i0)
        for (const std::int32_t i1 : m.Lignes(i0))
            cellules.emplace(i0, i1);
    return cellules;
}

TEST(MatriceDotPlot, CellulesDesRacinesHomologues)
{
    // Positions are ranked: ADH-1 (2) is column 1, ADH-2 (7) is row 2.
    auto a = ChromosomeAvecCarte("A", {{"x", 0}, {"ADH-1", 2}, {"-1", 4}, {" pgk", 6}});
    auto b = ChromosomeAvecCarte("B", {{"adh-2", 1}, {"y", 3}, {"ADH-2", 7}, {"-2", 9}, {"pgk", 10}});
    const MatriceDotPlot m(*Carte(*a), *Carte(*b));
    ASSERT_EQ(m.NombreColonnes(), 4);
    ASSERT_EQ(m.NombreLignes(), 5);
    EXPECT_TRUE(m.Cellule(1, 2));  // ADH-1 with ADH-2
    EXPECT_FALSE(m.Cellule(1, 0)); // not with adh-2
    EXPECT_FALSE(m.Cellule(2, 3)); // -1 and -2: empty stems
    EXPECT_FALSE(m.Cellule(3, 4)); // " pgk" and "pgk": whole names, untrimmed
    EXPECT_EQ(m.NombreCellules(), 1u);
    EXPECT_FALSE(m.Cellule(-1, 0));
    EXPECT_FALSE(m.Cellule(4, 0));
}

TEST(MatriceDotPlot, MemeCarteDonneLaDiagonale)
{
    auto a = ChromosomeAvecCarte("A", {{"a-1", 0}, {"b", 1}, {"-3", 2}, {"c-1", 3}, {"c-2", 3}});
    const MatriceDotPlot m(*Carte(*a), *Carte(*a));
    EXPECT_TRUE(m.Cellule(0, 0));
    EXPECT_TRUE(m.Cellule(1, 1));
    EXPECT_FALSE(m.Cellule(2, 2)); // the only locus there has an empty stem
    EXPECT_TRUE(m.Cellule(3, 3));
    EXPECT_EQ(m.NombreCellules(), 3u);
}

// Random maps of few stems, many shared positions and names with blanks and empty stems: the index gives
// exactly the cells of the pair scan, each once.
TEST(MatriceDotPlot, IndexDonneLesCellulesDuBalayageDesPaires)
{
    std::mt19937 hasard(20261215);
    const std::vector<std::string> racines{"ADH", "adh", "Pgk", " Pgk", "", "x", "Mit"};
    for (int essai = 0; essai < 40; ++essai) {
        std::vector<std::pair<std::string, Real>> l0, l1;
        for (auto *loci : {&l0, &l1}) {
            const int n = 1 + static_cast<int>(hasard() % 60);
            for (int k = 0; k < n; ++k) {
                std::string nom = racines[hasard() % racines.size()];
                if (hasard() % 3 != 0)
                    nom += (hasard() % 2 ? " -" : "-") + std::to_string(hasard() % 5);
                loci->emplace_back(nom, static_cast<Real>(hasard() % 25) / 2);
            }
        }
        auto a = ChromosomeAvecCarte("A", l0);
        auto b = ChromosomeAvecCarte("B", l1);
        const MatriceDotPlot m(*Carte(*a), *Carte(*b));
        const auto attendues = CellulesParPaires(*Carte(*a), *Carte(*b));
        EXPECT_EQ(CellulesDe(m), attendues) << "essai " << essai;
        EXPECT_EQ(m.NombreCellules(), attendues.size());
    }
}

class DessinDotPlotTest : public ::testing::Test
{
protected:
    // Two maps of 5 and 3 positions on a 200 × 160 bitmap: the matrix is (35, 20)–(190, 125).
    void SetUp() override
    {
        dessin.Carte0 = Carte(*a);
        dessin.Carte1 = Carte(*b);
        bitmap.SetSize(200, 160);
        dessin.Dessine(bitmap);
    }
    std::unique_ptr<TChromosome> a =
        ChromosomeAvecCarte("A", {{"ADH-1", 0}, {"x", 10}, {"PGK-1", 20}, {"CENTROMERE", 25}, {"z", 40}});
    std::unique_ptr<TChromosome> b = ChromosomeAvecCarte("B", {{"PGK-2", 0}, {"ADH-2", 5}, {"w", 30}});
    DessinDotPlot dessin;
    TBitmap32 bitmap;

    // The centre of cell (i0, i1) by the rule: the 5 positions of the first map and the 3 of the second share
    // the matrix evenly, 155 / 5 = 31 pixels a column from x 35, 105 / 3 = 35 pixels a row from y 20.
    TColor32 CentreDe(int i0, int i1) { return bitmap.Pixel(35 + 31 * i0 + 15, 20 + 35 * i1 + 17); }
};

TEST_F(DessinDotPlotTest, MatriceEtCartesAuxBords)
{
    EXPECT_EQ(dessin.RectGraphe, (TRect{35, 20, 190, 125}));
    EXPECT_DOUBLE_EQ(dessin.EchelleCH, 155.0 / 40);
    EXPECT_DOUBLE_EQ(dessin.EchelleCV, 105.0 / 30);
    ASSERT_TRUE(dessin.MatriceDessinable());
    EXPECT_EQ(CentreDe(0, 1), 0xFF007F00u); // ADH-1 / ADH-2
    EXPECT_EQ(CentreDe(2, 0), 0xFF007F00u); // PGK-1 / PGK-2
    EXPECT_EQ(CentreDe(1, 1), 0xFF000000u); // black background, no frame
    EXPECT_EQ(bitmap.Pixel(34, 60), 0xFFFFFFFFu);
    // The second map's axis at the left, a tick at each position; the first map's under the matrix.
    EXPECT_EQ(bitmap.Pixel(16, 60), 0xFF000000u);
    EXPECT_EQ(bitmap.Pixel(12, 20), 0xFF000000u);
    EXPECT_EQ(bitmap.Pixel(50, 140), 0xFF000000u); // yb + 3 = 140
    // The centromere ring of the first map (position 25) is green; the second map has none.
    bool vert = false;
    const int xc = rnd(25 * dessin.EchelleCH + 35);
    for (int y = 137; y <= 146; ++y)
        for (int x = xc - 4; x <= xc + 4; ++x)
            vert = vert || bitmap.Pixel(x, y) == 0xFF00FF00u;
    EXPECT_TRUE(vert);
}

TEST_F(DessinDotPlotTest, SurbrillanceEtFondBlanc)
{
    dessin.I0 = 0;
    dessin.I1 = 1;
    dessin.DessineGraphe(bitmap);
    EXPECT_EQ(CentreDe(0, 1), 0xFF00FF00u); // a filled cell: bright green
    dessin.I0 = 1;
    dessin.DessineGraphe(bitmap);
    EXPECT_EQ(CentreDe(1, 1), 0xFF808080u); // an empty one: grey
    dessin.FondNoir = false;
    dessin.I0 = dessin.I1 = -1;
    dessin.DessineGraphe(bitmap);
    EXPECT_EQ(CentreDe(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(CentreDe(0, 1), 0xFF007F00u);
    EXPECT_EQ(bitmap.Pixel(34, 60), 0xFF000000u); // the frame, one pixel outside
    EXPECT_EQ(bitmap.Pixel(100, 125), 0xFF000000u);
}

// Redrawing only the old and the new highlighted cell gives the pixels of a whole redraw, even when cells
// are narrower than a pixel and overlap.
TEST(DessinDotPlot, RedessinLocalEgalAuRedessinComplet)
{
    for (const int n : {700, 3000}) {
        std::vector<std::pair<std::string, Real>> l0, l1;
        for (int k = 0; k < n; ++k) {
            l0.emplace_back("G" + std::to_string(k % 90) + "-a", k * 0.37);
            l1.emplace_back("G" + std::to_string((k * 7) % 90) + "-b", k * 0.21);
        }
        auto a = ChromosomeAvecCarte("A", l0);
        auto b = ChromosomeAvecCarte("B", l1);
        for (const bool noir : {true, false}) {
            DessinDotPlot local;
            local.Carte0 = Carte(*a);
            local.Carte1 = Carte(*b);
            local.FondNoir = noir;
            TBitmap32 image(400, 300);
            local.Dessine(image);
            std::mt19937 hasard(7);
            for (int pas = 0; pas < 30; ++pas) {
                const TRect ancienne = local.I0 >= 0 ? local.RectCellule(local.I0, local.I1) : TRect{};
                local.I0 = static_cast<int>(hasard() % n);
                local.I1 = static_cast<int>(hasard() % n);
                local.DessineGraphe(image, ancienne);
                local.DessineGraphe(image, local.RectCellule(local.I0, local.I1));
            }
            TBitmap32 complet(400, 300);
            DessinDotPlot reference = local;
            reference.Dessine(complet);
            reference.I0 = local.I0;
            reference.I1 = local.I1;
            reference.DessineGraphe(complet);
            EXPECT_EQ(image.Image(), complet.Image()) << n << (noir ? " fond noir" : " fond blanc");
        }
    }
}

// Where positions outnumber pixels, every filled cell still shows, one pixel at least.
TEST(DessinDotPlot, CellulesPlusEtroitesQuUnPixelRestentVisibles)
{
    std::vector<std::pair<std::string, Real>> l0, l1;
    for (int k = 0; k < 2000; ++k) {
        l0.emplace_back("L" + std::to_string(k) + "-a", k);
        l1.emplace_back("L" + std::to_string((k * 13) % 2000) + "-b", k);
    }
    auto a = ChromosomeAvecCarte("A", l0);
    auto b = ChromosomeAvecCarte("B", l1);
    DessinDotPlot d;
    d.Carte0 = Carte(*a);
    d.Carte1 = Carte(*b);
    TBitmap32 image(400, 300);
    d.Dessine(image);
    ASSERT_EQ(d.DotPlot.NombreCellules(), 2000u);
    // A cell starts where the rule puts it, the matrix shared evenly by rank: x = left + i0 × width / 2000
    // and y = top + i1 × height / 2000, rounded.
    const TRect m = d.RectGraphe;
    const Real dx = static_cast<Real>(m.Right - m.Left) / 2000,
               dy = static_cast<Real>(m.Bottom - m.Top) / 2000;
    ASSERT_LT(dx, 1);
    for (int i0 = 0; i0 < 2000; ++i0)
        for (const std::int32_t i1 : d.DotPlot.Lignes(i0)) {
            ASSERT_FALSE(d.RectCellule(i0, i1).Vide());
            ASSERT_EQ(image.Pixel(m.Left + rnd(i0 * dx), m.Top + rnd(i1 * dy)), 0xFF007F00u)
                << i0 << "," << i1;
        }
}

// A map of one position has no length to scale; a bitmap too small leaves no matrix area. Neither draws a
// matrix nor answers the pointer, and neither fails.
TEST(DessinDotPlot, CasDegeneresNeDessinentPasLaMatrice)
{
    auto un = ChromosomeAvecCarte("U", {{"ADH-1", 5}, {"ADH-2", 5}});
    auto deux = ChromosomeAvecCarte("D", {{"ADH-3", 0}, {"z", 9}});
    struct Cas
    {
        TChromosome *c0, *c1;
        int w, h;
    };
    for (const Cas &cas : {Cas{un.get(), deux.get(), 300, 200}, Cas{deux.get(), un.get(), 300, 200},
                           Cas{deux.get(), deux.get(), 40, 50}, Cas{deux.get(), deux.get(), 1, 1}}) {
        DessinDotPlot d;
        d.Carte0 = Carte(*cas.c0);
        d.Carte1 = Carte(*cas.c1);
        TBitmap32 image(cas.w, cas.h);
        d.Dessine(image);
        EXPECT_FALSE(d.MatriceDessinable());
        int i0 = 0, i1 = 0;
        EXPECT_FALSE(d.CelluleAuPoint(d.RectGraphe.Left, d.RectGraphe.Top, i0, i1));
        EXPECT_EQ(i0, -1);
        // Nothing of the matrix: its area stays white.
        const QImage pixels = image.VersImage();
        for (int y = std::max(0, d.RectGraphe.Top); y < std::min(cas.h, d.RectGraphe.Bottom); ++y)
            for (int x = std::max(0, d.RectGraphe.Left); x < std::min(cas.w, d.RectGraphe.Right); ++x)
                ASSERT_EQ(pixels.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST(DessinDotPlot, CelluleAuPointParRang)
{
    auto a = ChromosomeAvecCarte("A", {{"a", 0}, {"b", 1}, {"c", 100}});
    auto b = ChromosomeAvecCarte("B", {{"a", 0}, {"b", 50}});
    DessinDotPlot d;
    d.Carte0 = Carte(*a);
    d.Carte1 = Carte(*b);
    TBitmap32 image(345, 255); // matrix 300 × 200 from (35, 20)
    d.Dessine(image);
    int i0 = -1, i1 = -1;
    ASSERT_TRUE(d.CelluleAuPoint(35 + 150, 20 + 99, i0, i1));
    EXPECT_EQ(i0, 1); // the middle third, by rank, although position 1 lies near the left end
    EXPECT_EQ(i1, 0);
    ASSERT_TRUE(d.CelluleAuPoint(35 + 299, 20 + 199, i0, i1));
    EXPECT_EQ(i0, 2);
    EXPECT_EQ(i1, 1);
    EXPECT_FALSE(d.CelluleAuPoint(35 + 300, 30, i0, i1));
    EXPECT_FALSE(d.CelluleAuPoint(34, 30, i0, i1));
    EXPECT_EQ(NomsALaPosition(*d.Carte0, 1), "b");
}

} // namespace
