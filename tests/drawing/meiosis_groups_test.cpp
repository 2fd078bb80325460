// The drawings of a meiosis page: a chromosome's chromatids carry one member's mark between them, and a
// group's grid gives each column the width of its widest drawing.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "drawing/bitmap32.h"
#include "drawing/colours.h"
#include "drawing/meiosis_groups.h"
#include "drawing/parental_marks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace caryo;
using caryo::test::AjouteBande;

namespace {

// A small chromosome of one structure: short arm 10, long arm 20, one white band on each.
struct Petit
{
    TChromosome c;
    TStructureChromosome *s;

    explicit Petit(const std::string &Nom)
    {
        c.Nom = Nom;
        s = c.NouvelleStructure();
        s->Chromosome = &c;
        s->TaillesBras = {0, 0, 10, 20};
        s->Taille = 30;
        AjouteBande(*s, bcCourt, "p1", 0, 10, Blanc);
        AjouteBande(*s, bcLong, "q1", 0, 20, Blanc);
    }
};

// Pixels of the member's colour once the drawing is painted on white: how much of its marks shows.
int PixelsDeCouleur(TObjKyx &Dessin, TColor32 Couleur)
{
    Real l = 0, h = 0;
    Dessin.EvalueFixeTaille(l, h);
    TBitmap32 b(static_cast<int>(l) + 3, static_cast<int>(h) + 3);
    b.Clear();
    Dessin.Dessines(b, {0, 0});
    const QImage image = b.Image().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (static_cast<TColor32>(image.pixel(x, y)) & 0xFFFFFF) == (Couleur & 0xFFFFFF);
    return n;
}

TEST(Chromatides, UneMarqueParChromosome)
{
    struct Cas
    {
        std::vector<char> Membres;
        std::vector<char> Marques; // the mark each chromatid draws
    };
    for (const Cas &c : {Cas{{'a', 'a'}, {'a', 0}}, Cas{{'b', 'b'}, {'b', 0}}, Cas{{'a'}, {'a'}},
                         Cas{{'a', 'b'}, {'a', 'b'}}, Cas{{0, 0}, {0, 0}}}) {
        Petit p("7");
        std::vector<TSchChromatides::Chromatide> chromatides;
        for (char m : c.Membres)
            chromatides.push_back({p.s, m});
        TSchChromatides dyade(chromatides, 2, 5);
        const std::string nom(c.Membres.begin(), c.Membres.end());
        ASSERT_EQ(dyade.NombreChromatides(), c.Marques.size()) << nom;
        for (std::size_t i = 0; i < c.Marques.size(); ++i)
            EXPECT_EQ(dyade.Dessin(i).Homologue(), c.Marques[i]) << nom << " " << i;
    }
}

// Painted, a dyad of the father's member shows as much blue as one chromatid of it: one dot, not two.
TEST(Chromatides, LaDyadePeintUnSeulPoint)
{
    Petit p("7");
    using Liste = std::vector<TSchChromatides::Chromatide>;
    TSchChromatides une(Liste{{p.s, 'a'}}, 2, 5);
    TSchChromatides deux(Liste{{p.s, 'a'}, {p.s, 'a'}}, 2, 5);
    const int seule = PixelsDeCouleur(une, BleuPaternel);
    EXPECT_GT(seule, 10);
    EXPECT_EQ(PixelsDeCouleur(deux, BleuPaternel), seule);
}

// In a grid of two columns, each column is as wide as its widest drawing: a long name widens its own
// column, the drawings of one column start at one left, those of one row at one top.
TEST(Groupe, ChaqueColonneALaLargeurDeSonPlusLarge)
{
    Petit a("der(14;21)"), b("7"), c("8"), d("9");
    TSchGroupe groupe;
    groupe.Contour = true;
    groupe.Colonnes = 2;
    std::vector<Real> largeurs;
    for (Petit *p : {&a, &b, &c, &d}) {
        auto dessin =
            std::make_unique<TSchChromatides>(std::vector<TSchChromatides::Chromatide>{{p->s, 'a'}}, 2, 5);
        Real l = 0, h = 0;
        dessin->EvalueFixeTaille(l, h);
        largeurs.push_back(l);
        groupe.Ajoute(std::move(dessin));
    }
    ASSERT_GT(largeurs[0], largeurs[2] + 10); // the long name
    const TFloatPoint p0 = groupe.PositionElement(0), p1 = groupe.PositionElement(1),
                      p2 = groupe.PositionElement(2), p3 = groupe.PositionElement(3);
    EXPECT_FLOAT_EQ(p0.X, p2.X);
    EXPECT_FLOAT_EQ(p1.X, p3.X);
    EXPECT_FLOAT_EQ(p0.Y, p1.Y);
    EXPECT_FLOAT_EQ(p2.Y, p3.Y);
    EXPECT_GT(p2.Y, p0.Y);
    EXPECT_FLOAT_EQ(p1.X, p0.X + std::max(largeurs[0], largeurs[2]) + TSchGroupe::Ecart);
    // The group closes round its widest row.
    Real l = 0, h = 0;
    groupe.EvalueFixeTaille(l, h);
    EXPECT_NEAR(l, p1.X + std::max(largeurs[1], largeurs[3]) + TSchGroupe::Marge, 1);
}

} // namespace
