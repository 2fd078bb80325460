// A recombinant chromatid's stretches along its side: a stripe changing where its runs change, solid blue
// for the father's, a vermillion ladder for the mother's, still told apart in grey levels; its bands and
// every chromosome without runs drawn as before; the pointer naming the member of the stretch under it.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "biology/genetic_map.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/colours.h"
#include "drawing/parental_marks.h"
#include "ideogram_picture_support.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace caryo;
using caryo::test::AjouteBande;
using caryo::test::Cadre;
using caryo::test::Gris;
using caryo::test::PeintSeul;
using caryo::test::Pixel;

namespace {

constexpr TColor32 Gris50 = 0xFF808080, Gris25 = 0xFFBFBFBF;

// Chromosome 7 as a crossing-over left it, two pixels per unit: short arm 30 (p12 white, p11 grey), long
// arm 50 (q11 light grey, q12 black); the father's from the top to 15, the mother's to 50, the father's
// again below.
struct Recombine
{
    TChromosome c;
    TStructureChromosome *s;
    TSchChromosome sch;

    Recombine()
    {
        c.Nom = "7";
        s = c.NouvelleStructure();
        s->Chromosome = &c;
        s->TaillesBras = {0, 0, 30, 50};
        s->Taille = 80;
        AjouteBande(*s, bcCourt, "p12", 0, 15, Blanc);
        AjouteBande(*s, bcCourt, "p11", 15, 30, Gris50);
        AjouteBande(*s, bcLong, "q11", 0, 20, Gris25);
        AjouteBande(*s, bcLong, "q12", 20, 50, Noir);
        s->Origines = {{0, 'a'}, {15, 'b'}, {50, 'a'}};
        sch.Chromosome = &c;
        sch.Structure = s;
        sch.Nom = "7";
        sch.Echelle = 2;
        sch.SetLargeurChromatide(15);
    }
    int HautDesBandes() const { return static_cast<int>(HauteurTexte(sch.Nom, sch.FonteTitre) + 4); }
};

} // namespace

TEST(ChromatideRecombinee, LaBandeLeLongDuFlancChangeOuChangentSesTroncons)
{
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux ? "two chromatids" : "one chromatid");
        Recombine r, ordinaire;
        ordinaire.s->Origines.clear();
        for (Recombine *x : {&r, &ordinaire}) {
            x->sch.SetDeuxChromatides(deux);
            x->sch.ConstruitPolygones();
        }
        EXPECT_TRUE(r.sch.Recombinant());
        EXPECT_FALSE(ordinaire.sch.Recombinant());
        // The bands come first, as without runs; then the stripe: the father's bars, the mother's frame, its
        // rungs.
        const std::size_t n = ordinaire.sch.Polygones().size();
        ASSERT_EQ(r.sch.Polygones().size(), n + 3);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(r.sch.Couleurs()[i], ordinaire.sch.Couleurs()[i]);
            EXPECT_EQ(r.sch.Polygones()[i].Contours(), ordinaire.sch.Polygones()[i].Contours()) << i;
            EXPECT_EQ(r.sch.CouleurContour(i), Noir);
        }
        const Real w = r.sch.LargeurChromatide();
        const float gauche =
            static_cast<float>((deux ? 2 * w + TSchChromosome::EspChrom : w) + TSchChromosome::EcartOrigines);
        const float droite = gauche + static_cast<float>(TSchChromosome::LargeurOrigines);
        EXPECT_EQ(r.sch.Couleurs()[n], BleuPaternel);
        EXPECT_EQ(r.sch.CouleurContour(n), Noir);
        const TPolygon32 &pere = r.sch.Polygones()[n];
        ASSERT_EQ(pere.NombreContours(), 2);
        EXPECT_EQ(Cadre(pere.Contours()[0]), (TFloatRect{gauche, 0, droite, 30}));
        EXPECT_EQ(Cadre(pere.Contours()[1]), (TFloatRect{gauche, 100, droite, 160}));
        EXPECT_EQ(r.sch.Couleurs()[n + 1], Blanc);
        EXPECT_EQ(r.sch.CouleurContour(n + 1), Noir);
        ASSERT_EQ(r.sch.Polygones()[n + 1].NombreContours(), 1);
        EXPECT_EQ(r.sch.Polygones()[n + 1].BoundingRect(), (TFloatRect{gauche, 30, droite, 100}));
        // The rungs: across the frame inside its outline, a step apart, from its top to its bottom.
        EXPECT_EQ(r.sch.Couleurs()[n + 2], VermillonMaternel);
        EXPECT_EQ(r.sch.CouleurContour(n + 2), VermillonMaternel);
        const TPolygon32 &echelons = r.sch.Polygones()[n + 2];
        ASSERT_GE(echelons.NombreContours(), 13);
        float precedent = 31 - static_cast<float>(PasEchelon); // the first just inside the frame
        for (const TContour &c : echelons.Contours()) {
            const TFloatRect e = Cadre(c);
            EXPECT_EQ(e.Left, gauche + 1);
            EXPECT_EQ(e.Right, droite - 1);
            EXPECT_NEAR(e.Top - precedent, PasEchelon, 1e-4);
            EXPECT_LE(e.Hauteur(), HauteurEchelon);
            EXPECT_LE(e.Bottom, 99);
            precedent = e.Top;
        }
        EXPECT_GT(precedent, 99 - PasEchelon);
    }
}

TEST(ChromatideRecombinee, SurLesPixelsEtEnGrisLesDeuxParentsSeDistinguent)
{
    Recombine r, ordinaire;
    ordinaire.s->Origines.clear();
    const QImage avec = PeintSeul(r.sch), sans = PeintSeul(ordinaire.sch);
    const int haut = r.HautDesBandes();
    const int x = 15 + 2 + 2; // the middle of the stripe
    EXPECT_GT(r.sch.GetLargeur(), ordinaire.sch.GetLargeur());
    // The father's stretches solid blue, dark in grey; the mother's white and vermillion rungs in turn.
    for (int y : {haut + 5, haut + 25, haut + 110, haut + 150}) {
        EXPECT_EQ(Pixel(avec, x, y), BleuPaternel) << y;
        EXPECT_LT(Gris(Pixel(avec, x, y)), 128) << y;
    }
    std::set<TColor32> couleurs;
    int clairs = 0, sombres = 0;
    for (int y = haut + 33; y < haut + 97; ++y) {
        couleurs.insert(Pixel(avec, x, y));
        (Gris(Pixel(avec, x, y)) > 200 ? clairs : sombres) += 1;
    }
    EXPECT_EQ(couleurs, (std::set<TColor32>{Blanc, VermillonMaternel}));
    // A ladder in grey levels: light and dark rows in turn, neither missing.
    EXPECT_GT(clairs, 15);
    EXPECT_GT(sombres, 15);
    // The stripe stands apart from the bands, which are painted as without it.
    EXPECT_EQ(Pixel(avec, 15 + 1, haut + 50), Blanc);
    for (int y = 0; y < sans.height(); ++y)
        for (int xb = 0; xb < 15 + 1; ++xb)
            ASSERT_EQ(Pixel(avec, xb, y), Pixel(sans, xb, y)) << xb << ", " << y;
}

TEST(ChromatideRecombinee, DesTronconsChangesPeignentDeNouveau)
{
    Recombine r;
    const auto peint = [](TSchChromosome &Sch) { return test::PeintDansZone(Sch, 60, 200); };
    const auto afresh = [&] {
        TSchChromosome neuf;
        neuf.Assign(r.sch);
        neuf.RazPolygones();
        return peint(neuf);
    };
    const QImage premiere = peint(r.sch);
    r.s->Origines[1].Debut = 40;
    const QImage deplacee = peint(r.sch);
    EXPECT_FALSE(deplacee == premiere);
    EXPECT_TRUE(deplacee == afresh());
    r.s->Origines[1].Homologue = 'a';
    EXPECT_FALSE(peint(r.sch) == deplacee);
    EXPECT_TRUE(peint(r.sch) == afresh());
    r.s->Origines.clear();
    EXPECT_TRUE(peint(r.sch) == afresh());
}

TEST(ChromatideRecombinee, LePointeurNommeLeMembreDuTronconSousLui)
{
    Recombine r;
    r.sch.SetHomologue('a'); // the member giving its centromere
    Real lg = 0, ht = 0;
    r.sch.EvalueFixeTaille(lg, ht);
    const float haut = static_cast<float>(r.HautDesBandes());
    struct Cas
    {
        float X, Y;
        const char *Attendu;
    };
    for (const Cas &cas : {
             Cas{7, haut + 10, "Chromosome 7 : 7p12, gneg, segment de l'homologue paternel (a)"},
             Cas{7, haut + 40, "Chromosome 7 : 7p11, gpos 50 %, segment de l'homologue maternel (b)"},
             Cas{7, haut + 90, "Chromosome 7 : 7q11, gpos 25 %, segment de l'homologue maternel (b)"},
             Cas{7, haut + 120, "Chromosome 7 : 7q12, gpos 100 %, segment de l'homologue paternel (a)"},
             // Over the stripe, the band beside it.
             Cas{15 + 4, haut + 40, "Chromosome 7 : 7p11, gpos 50 %, segment de l'homologue maternel (b)"},
             // Off the bands: the drawing's member.
             Cas{7, 2, "Chromosome 7, homologue paternel (a)"},
         })
        EXPECT_EQ(r.sch.Designe({cas.X, cas.Y}), cas.Attendu) << cas.X << ", " << cas.Y;

    // Without runs, the drawing's member over every band; without a member, the text as it always was.
    r.s->Origines.clear();
    EXPECT_EQ(r.sch.Designe({7, haut + 40}), "Chromosome 7 : 7p11, gpos 50 %, homologue paternel (a)");
    r.sch.SetHomologue('b');
    EXPECT_EQ(r.sch.Designe({7, haut + 120}), "Chromosome 7 : 7q12, gpos 100 %, homologue maternel (b)");
    r.sch.SetHomologue(0);
    EXPECT_EQ(r.sch.Designe({7, haut + 120}), "Chromosome 7 : 7q12, gpos 100 %");
    EXPECT_EQ(r.sch.Designe({7, 2}), "Chromosome 7");
}
