// A bivalent: the father's and the mother's dyads side by side, each with its mark, a black X across the
// gap between their inner chromatids at each chiasma and nowhere else.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "drawing/bitmap32.h"
#include "drawing/bivalent.h"
#include "drawing/colours.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace caryo;
using caryo::test::AjouteBande;

namespace {

constexpr TColor32 Gris50 = 0xFF808080;

// Two homologous chromosomes 1, short arm 40 and long arm 60, a light and a grey band each.
struct Paire
{
    TChromosome pere, mere;
    Paire()
    {
        for (TChromosome *c : {&pere, &mere}) {
            c->Nom = "1";
            TStructureChromosome *s = c->NouvelleStructure();
            s->Chromosome = c;
            s->TaillesBras = {0, 0, 40, 60};
            s->Taille = 100;
            AjouteBande(*s, bcCourt, "p11", 0, 40, Blanc);
            AjouteBande(*s, bcLong, "q11", 0, 60, Gris50);
        }
    }
    TStructureChromosome *Pere() { return pere.ListeStructures.front().get(); }
    TStructureChromosome *Mere() { return mere.ListeStructures.front().get(); }
};

bool Contient(const TPolygon32 &Polygone, double X, double Y)
{
    return Polygone.Chemin().contains(QPointF(X, Y));
}

} // namespace

TEST(Chiasma, UneCroixDUnSeulContourPleineEnSonMilieu)
{
    const TPolygon32 croix = CroixChiasma({50, 40}, 6, 4, 2);
    ASSERT_EQ(croix.NombreContours(), 1);
    EXPECT_EQ(croix.Contours()[0].size(), 12u);
    // Its four arms reach the box's corners, passing them by half the bars' thickness across.
    const TFloatRect cadre = croix.BoundingRect();
    const Real debordX = 1 * 4 / std::hypot(6.0, 4.0), debordY = 1 * 6 / std::hypot(6.0, 4.0);
    EXPECT_NEAR(cadre.Left, 44 - debordX, 1e-3);
    EXPECT_NEAR(cadre.Right, 56 + debordX, 1e-3);
    EXPECT_NEAR(cadre.Top, 36 - debordY, 1e-3);
    EXPECT_NEAR(cadre.Bottom, 44 + debordY, 1e-3);
    // Filled along both bars and where they cross, empty between the arms.
    for (const auto &[x, y] : {std::pair{50.0, 40.0}, {45.0, 36.7}, {55.0, 36.7}, {55.0, 43.3}, {45.0, 43.3}})
        EXPECT_TRUE(Contient(croix, x, y)) << x << ", " << y;
    for (const auto &[x, y] : {std::pair{50.0, 37.0}, {50.0, 43.0}, {45.0, 40.0}, {55.0, 40.0}})
        EXPECT_FALSE(Contient(croix, x, y)) << x << ", " << y;
    EXPECT_TRUE(CroixChiasma({0, 0}, 0, 4, 2).SansPoint());
}

TEST(Bivalent, LesDyadesCoteACoteJointesAChaqueChiasma)
{
    Paire paire;
    TSchBivalent bivalent(paire.Pere(), paire.Mere());
    bivalent.SetEchelle(2);
    bivalent.Chiasmas = {20, 70};
    EXPECT_EQ(bivalent.Dyade(0).Homologue(), 'a');
    EXPECT_EQ(bivalent.Dyade(1).Homologue(), 'b');
    EXPECT_TRUE(bivalent.Dyade(0).DeuxChromatides());
    EXPECT_TRUE(bivalent.Dyade(1).DeuxChromatides());
    EXPECT_EQ(bivalent.Nom, "1");

    Real lg = 0, ht = 0;
    bivalent.EvalueFixeTaille(lg, ht);
    const TFloatPoint droite = bivalent.PositionDyade(1);
    EXPECT_EQ(droite.X, bivalent.Dyade(0).GetLargeur() + TSchBivalent::EcartDyades);
    EXPECT_EQ(lg, droite.X + bivalent.Dyade(1).GetLargeur());
    EXPECT_EQ(ht, bivalent.Dyade(0).GetHauteur());

    // One X per chiasma at its distance, from the father's inner chromatid to the mother's.
    const Real w = 8, haut = HauteurTexte("1", bivalent.Dyade(0).FonteTitre) + 4;
    const Real x1 = w + TSchChromosome::EspChrom + w / 2, x2 = droite.X + w / 2;
    const std::vector<TPolygon32> croix = bivalent.Croix();
    ASSERT_EQ(croix.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TFloatRect c = croix[i].BoundingRect();
        EXPECT_NEAR((c.Left + c.Right) / 2, (x1 + x2) / 2, 1e-3);
        EXPECT_NEAR((c.Top + c.Bottom) / 2, haut + 2 * bivalent.Chiasmas[i], 1e-3);
        EXPECT_LT(c.Left, x1);
        EXPECT_GT(c.Right, x2 - 1);
    }

    // On the pixels: black in the gap at each chiasma only, the dyads' bands painted on either side.
    TBitmap32 b(static_cast<int>(lg) + 3, static_cast<int>(ht) + 3);
    b.Clear();
    bivalent.Dessines(b, {0, 0});
    const int xMilieu = static_cast<int>((x1 + x2) / 2);
    for (Real c : bivalent.Chiasmas)
        EXPECT_EQ(b.Pixel(xMilieu, static_cast<int>(haut + 2 * c)), Noir) << c;
    EXPECT_EQ(b.Pixel(xMilieu, static_cast<int>(haut + 2 * 45)), Blanc);
    EXPECT_EQ(b.Pixel(static_cast<int>(w / 2), static_cast<int>(haut + 150)), Gris50);
    EXPECT_EQ(b.Pixel(static_cast<int>(droite.X + w + 3 + w / 2), static_cast<int>(haut + 150)), Gris50);

    // The pointer names the band of the dyad under it, with its member.
    EXPECT_EQ(bivalent.Designe({4, static_cast<float>(haut + 150)}),
              "Chromosome 1 : 1q11, gpos 50 %, homologue paternel (a)");
    EXPECT_EQ(bivalent.Designe({droite.X + 4, static_cast<float>(haut + 20)}),
              "Chromosome 1 : 1p11, gneg, homologue maternel (b)");
}
