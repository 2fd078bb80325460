#include "band_test_support.h"
#include "biology/chromosome.h"
#include "biology/naming.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/independent_drawing.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace caryo;
using caryo::test::AjouteBande;

namespace {

struct Pt
{
    double x, y;
};

void AttendPoints(const TContour &contour, const std::vector<Pt> &attendus, std::size_t premiers)
{
    ASSERT_GE(contour.size(), premiers);
    for (std::size_t i = 0; i < premiers; ++i) {
        EXPECT_NEAR(FixedToReal(contour[i].X), attendus[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(FixedToReal(contour[i].Y), attendus[i].y, 1e-3) << "point " << i;
    }
}

// The polygon of one fill colour, which must exist.
const TPolygon32 &PolygoneDe(const TSchChromosome &sch, TColor32 couleur)
{
    for (std::size_t i = 0; i < sch.Couleurs().size(); ++i)
        if (sch.Couleurs()[i] == couleur)
            return sch.Polygones()[i];
    ADD_FAILURE() << "no polygon of colour " << std::hex << couleur;
    static const TPolygon32 vide;
    return vide;
}

bool ACouleur(const TSchChromosome &sch, TColor32 couleur)
{
    return std::find(sch.Couleurs().begin(), sch.Couleurs().end(), couleur) != sch.Couleurs().end();
}

// Satellite 10 (one band), stalk 6 (one band), short arm 30 (p12, p11), long arm 40 (q11, q12).
struct Acrocentrique
{
    TStructureChromosome s;
    TSchChromosome sch;
    Acrocentrique()
    {
        s.TaillesBras = {10, 6, 30, 40};
        s.Taille = 86;
        AjouteBande(s, bcSat, "p13", 0, 10, 0xFF000001);
        AjouteBande(s, bcStalk, "p12", 10, 16, 0xFF000002);
        AjouteBande(s, bcCourt, "p11", 15, 30, 0xFF000004); // added out of order
        AjouteBande(s, bcCourt, "p12", 0, 15, 0xFF000003);
        AjouteBande(s, bcLong, "q11", 0, 20, 0xFF000005);
        AjouteBande(s, bcLong, "q12", 20, 40, 0xFF000006);
        sch.Structure = &s;
        sch.Echelle = 1;
        sch.SetLargeurChromatide(15);
    }
};

} // namespace

TEST(ChromosomeIdeogram, CreationDefaults)
{
    TSchChromosome sch;
    EXPECT_EQ(sch.Sorte, sdSchChromosome);
    EXPECT_EQ(sch.LargeurChromatide(), 15);
    EXPECT_FALSE(sch.DeuxChromatides());
    EXPECT_TRUE(sch.AfficheNom());
    EXPECT_FALSE(sch.AfficheNomBandes());
    EXPECT_EQ(sch.Rotation(), 0);
    EXPECT_EQ(sch.GetLargeur(), 15);
    EXPECT_EQ(sch.GetHauteur(), 200);
    EXPECT_EQ(sch.TailleTexte(), 0);
}

TEST(ChromosomeIdeogram, EveryPartEndsWithItsOwnRounding)
{
    Acrocentrique a;
    a.sch.ConstruitPolygones();
    // satellite alone: telomere on top (7.5 x 5), constriction below (5 x 3.75)
    const TContour &sat = PolygoneDe(a.sch, 0xFF000001).Contours()[0];
    EXPECT_NEAR(FixedToReal(sat.front().X), 0, 1e-4);
    EXPECT_NEAR(FixedToReal(sat.front().Y), 5, 1e-4);
    EXPECT_NEAR(FixedToReal(sat.back().Y), 10 - 3.75, 1e-4);
    // the stalk: a 1-pixel strip in the middle of the chromatid
    AttendPoints(PolygoneDe(a.sch, 0xFF000002).Contours()[0], {{7.5, 10}, {8.5, 10}, {8.5, 16}, {7.5, 16}},
                 4);
    EXPECT_EQ(PolygoneDe(a.sch, 0xFF000002).Contours()[0].size(), 4u);
    // short arm: p12 on top, rounded like a constriction; p11 above the centromere (7.5 x 6)
    AttendPoints(PolygoneDe(a.sch, 0xFF000003).Contours()[0], {{0, 16 + 3.75}}, 1);
    AttendPoints(PolygoneDe(a.sch, 0xFF000004).Contours()[0], {{0, 31}, {15, 31}, {15, 46 - 6}}, 3);
    EXPECT_NEAR(FixedToReal(PolygoneDe(a.sch, 0xFF000004).Contours()[0].back().Y), 46 - 6, 1e-4);
    // long arm: q11 below the centromere, q12 at the telomere (7.5 x 5)
    AttendPoints(PolygoneDe(a.sch, 0xFF000005).Contours()[0], {{0, 52}}, 1);
    AttendPoints(PolygoneDe(a.sch, 0xFF000006).Contours()[0], {{0, 66}, {15, 66}, {15, 86 - 5}}, 3);
    // bands sorted in place: short arm descending, long arm ascending
    EXPECT_EQ(NomBande(a.s.ListeBandes[bcCourt][0]), "12");
    EXPECT_EQ(NomBande(a.s.ListeBandes[bcCourt][1]), "11");
}

TEST(ChromosomeIdeogram, WithoutSatelliteTheShortArmHasATelomere)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 30, 40};
    AjouteBande(s, bcCourt, "p11", 15, 30, 0xFF000004);
    AjouteBande(s, bcCourt, "p12", 0, 15, 0xFF000003);
    AjouteBande(s, bcLong, "q11", 0, 40, 0xFF000005);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 1;
    sch.ConstruitPolygones();
    AttendPoints(PolygoneDe(sch, 0xFF000003).Contours()[0], {{0, 5}}, 1);
    // a long arm with one band: its ends are those of a satellite (telomere above, constriction below)
    const TContour &q = PolygoneDe(sch, 0xFF000005).Contours()[0];
    AttendPoints(q, {{0, 35}}, 1);
    EXPECT_NEAR(FixedToReal(q.back().Y), 70 - 3.75, 1e-4);
}

TEST(ChromosomeIdeogram, BandsAreDrawnFromTheCentromereOutwards)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 30, 30};
    AjouteBande(s, bcCourt, "p11", 20, 30, 0xFF000011);
    AjouteBande(s, bcCourt, "p12", 10, 20, 0xFF000012);
    AjouteBande(s, bcCourt, "p13", 0, 10, 0xFF000013);
    AjouteBande(s, bcLong, "q13", 20, 30, 0xFF000023);
    AjouteBande(s, bcLong, "q11", 0, 10, 0xFF000021);
    AjouteBande(s, bcLong, "q12", 10, 20, 0xFF000022);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 2;
    sch.ConstruitPolygones();
    const std::vector<TColor32> deHautEnBas{0xFF000013, 0xFF000012, 0xFF000011,
                                            0xFF000021, 0xFF000022, 0xFF000023};
    float haut = -1;
    for (TColor32 c : deHautEnBas) {
        const TFloatRect r = PolygoneDe(sch, c).BoundingRect();
        EXPECT_NEAR(r.Top, haut < 0 ? 0 : haut, 0.6) << std::hex << c;
        EXPECT_NEAR(r.Bottom - r.Top, 20, 0.6) << std::hex << c;
        haut = r.Bottom;
    }
    EXPECT_NEAR(haut, 120, 1e-4);
}

TEST(ChromosomeIdeogram, ThinBandLendsItsLengthToTheNextDrawnBand)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 0, 100};
    AjouteBande(s, bcLong, "q11", 0, 20, 0xFFFFFFFF);
    AjouteBande(s, bcLong, "q12", 20, 20.3, 0xFFFF0000); // 0.3 pixel
    AjouteBande(s, bcLong, "q13", 20.3, 22.3, 0xFF0000FF);
    AjouteBande(s, bcLong, "q21", 22.3, 100, 0xFF808080);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 1;
    sch.ConstruitPolygones();
    EXPECT_FALSE(ACouleur(sch, 0xFFFF0000));
    const TContour &bleu = PolygoneDe(sch, 0xFF0000FF).Contours()[0];
    ASSERT_EQ(bleu.size(), 4u); // a plain slice in the middle of the arm
    AttendPoints(bleu, {{0, 20}, {15, 20}, {15, 22.3}, {0, 22.3}}, 4);
}

namespace {

// Two slices of one outline meet at their common limit: the upper one does not end short of it, the lower
// one does not start below it, and neither passes it by more than the half pixel counted as on the limit.
void SeRejoignent(const TFloatRect &dessus, const TFloatRect &dessous, double limite)
{
    constexpr double SurLaLimite = 35000.0 / 65536;
    EXPECT_GE(dessus.Bottom, limite - 1e-4);
    EXPECT_LE(dessus.Bottom, limite + SurLaLimite);
    EXPECT_LE(dessous.Top, limite + 1e-4);
    EXPECT_GE(dessous.Top, limite - SurLaLimite);
}

} // namespace

TEST(ChromosomeIdeogram, BandsCrossingARoundedZoneAreSlicedWithoutGaps)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 0, 40};
    AjouteBande(s, bcLong, "q11", 0, 3, 0xFF000001);   // inside the zone below the centromere (6 px)
    AjouteBande(s, bcLong, "q12", 3, 37, 0xFF000002);  // from that zone into the telomere's (35 px)
    AjouteBande(s, bcLong, "q13", 37, 40, 0xFF000003); // inside the telomere's zone
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 1;
    sch.ConstruitPolygones();
    const TFloatRect a = PolygoneDe(sch, 0xFF000001).BoundingRect();
    const TFloatRect b = PolygoneDe(sch, 0xFF000002).BoundingRect();
    const TFloatRect c = PolygoneDe(sch, 0xFF000003).BoundingRect();
    EXPECT_NEAR(a.Top, 0, 1e-4);
    SeRejoignent(a, b, 3);
    SeRejoignent(b, c, 37);
    EXPECT_NEAR(c.Bottom, 40, 1e-4);
    EXPECT_NEAR(b.Left, 0, 1e-4);
    EXPECT_NEAR(b.Right, 15, 1e-4);
    EXPECT_LT(a.Right - a.Left, 15); // the narrow end of the rounding
}

TEST(ChromosomeIdeogram, SlicesMeetWhereverTheLimitFallsInARounding)
{
    // Each arm 40 pixels long, cut in three bands at A and B: the limits fall in the roundings of the
    // telomeres and of the centromere, between the points that draw their curves.
    for (const int largeur : {15, 18, 30})
        for (const bool deux : {false, true})
            for (const Real a : {1.5, 2.6, 3.0, 4.6})
                for (const Real b : {35.4, 37.0, 38.2}) {
                    TStructureChromosome s;
                    s.TaillesBras = {0, 0, 40, 40};
                    AjouteBande(s, bcCourt, "p13", 0, a, 0xFF000013);
                    AjouteBande(s, bcCourt, "p12", a, b, 0xFF000012);
                    AjouteBande(s, bcCourt, "p11", b, 40, 0xFF000011);
                    AjouteBande(s, bcLong, "q11", 0, a, 0xFF000021);
                    AjouteBande(s, bcLong, "q12", a, b, 0xFF000022);
                    AjouteBande(s, bcLong, "q13", b, 40, 0xFF000023);
                    TSchChromosome sch;
                    sch.Structure = &s;
                    sch.Echelle = 1;
                    sch.SetLargeurChromatide(largeur);
                    sch.SetDeuxChromatides(deux);
                    sch.ConstruitPolygones();
                    SCOPED_TRACE(::testing::Message() << "W " << largeur << (deux ? " two" : " one")
                                                      << " chromatids, limits " << a << " and " << b);
                    const auto r = [&](TColor32 c) { return PolygoneDe(sch, c).BoundingRect(); };
                    SeRejoignent(r(0xFF000013), r(0xFF000012), a);
                    SeRejoignent(r(0xFF000012), r(0xFF000011), b);
                    SeRejoignent(r(0xFF000021), r(0xFF000022), 40 + a);
                    SeRejoignent(r(0xFF000022), r(0xFF000023), 40 + b);
                }
}

TEST(ChromosomeIdeogram, SizesAreWPlus2AndTwoWPlus5)
{
    Acrocentrique a;
    Real lg = 0, ht = 0;
    a.sch.Nom = "13";
    a.sch.EvalueFixeTaille(lg, ht);
    const Real h = HauteurTexte("13", a.sch.FonteTitre);
    EXPECT_NEAR(lg, 17, 1e-4);
    EXPECT_NEAR(ht, h + 3 + 86, 1e-3);
    EXPECT_EQ(a.sch.GetLargeur(), 17);
    EXPECT_NEAR(a.sch.CentreX(), 7.5, 1e-4);
    EXPECT_NEAR(a.sch.CentreY(), h + 43 + 4, 1e-3);

    a.sch.SetLargeurChromatide(10);
    a.sch.SetDeuxChromatides(true);
    a.sch.EvalueFixeTaille(lg, ht);
    EXPECT_NEAR(lg, 25, 1e-4);
}

TEST(ChromosomeIdeogram, TwoChromatidsMirrorTheBandsAndJoinThemWithABlackSquare)
{
    Acrocentrique a;
    a.s.ListeBandes[bcLong][0].Couleur = 0xFF000000; // a black band
    a.sch.SetLargeurChromatide(10);
    a.sch.SetDeuxChromatides(true);
    ASSERT_EQ(a.sch.Couleurs().back(), 0xFF000000u);
    EXPECT_EQ(std::count(a.sch.Couleurs().begin(), a.sch.Couleurs().end(), 0xFF000000u), 2);
    // the square between the chromatids, centred on the centromere (10 + 6 + 30)
    const TFloatRect carre = a.sch.Polygones().back().BoundingRect();
    EXPECT_EQ(carre, (TFloatRect{10, 44.5f, 13, 47.5f}));
    // every band has its mirror image: two contours
    for (std::size_t i = 0; i + 1 < a.sch.Polygones().size(); ++i)
        EXPECT_EQ(a.sch.Polygones()[i].NombreContours(), 2);
    // the notch above the centromere is cut on the outer side only: the inner corner stays square
    const TPolygon32 &p11 = PolygoneDe(a.sch, 0xFF000004);
    const auto contient = [](const TContour &c, double x, double y) {
        return std::any_of(c.begin(), c.end(), [&](const TFixedPoint &p) { return p == FixedPoint(x, y); });
    };
    EXPECT_TRUE(contient(p11.Contours()[0], 10, 46));
    EXPECT_FALSE(contient(p11.Contours()[0], 0, 46));
    EXPECT_TRUE(contient(p11.Contours()[1], 13, 46));
}

TEST(ChromosomeIdeogram, SameColourBandsShareOnePolygon)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 0, 60};
    AjouteBande(s, bcLong, "q11", 0, 20, 0xFFFFFFFF);
    AjouteBande(s, bcLong, "q12", 20, 40, 0xFF000000);
    AjouteBande(s, bcLong, "q13", 40, 60, 0xFFFFFFFF);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 1;
    sch.ConstruitPolygones();
    EXPECT_EQ(sch.NombreCouleurs(), 2);
    EXPECT_EQ(PolygoneDe(sch, 0xFFFFFFFF).NombreContours(), 2);
}

TEST(ChromosomeIdeogram, WidthAndHeightSetters)
{
    Acrocentrique a;
    int changements = 0;
    a.sch.SetOnChange([&](TObjKyx *) { ++changements; });
    a.sch.SetHauteur(10);
    EXPECT_EQ(a.sch.GetHauteur(), 200);
    a.sch.SetHauteur(11);
    EXPECT_EQ(a.sch.GetHauteur(), 11);
    a.sch.SetLargeur(9);
    EXPECT_EQ(a.sch.LargeurChromatide(), 15);
    a.sch.SetLargeur(15); // equal to the chromatid width: nothing
    EXPECT_EQ(changements, 0);
    a.sch.SetLargeur(20);
    EXPECT_EQ(a.sch.LargeurChromatide(), 20);
    EXPECT_EQ(a.sch.GetLargeur(), 20);
    EXPECT_EQ(changements, 2); // the chromatid width, then the rebuild bracket
    a.sch.SetDeuxChromatides(true);
    a.sch.SetLargeur(23);
    EXPECT_EQ(a.sch.LargeurChromatide(), 10);
}

TEST(ChromosomeIdeogram, PaintsBandsUnderItsNameAndTurnsThemAboutTheCentre)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 30, 30};
    AjouteBande(s, bcCourt, "p11", 0, 30, 0xFFFF0000);
    AjouteBande(s, bcLong, "q11", 0, 30, 0xFF0000FF);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 2;
    sch.Nom = "1";
    Real lg = 0, ht = 0;
    sch.EvalueFixeTaille(lg, ht);
    TBitmap32 b(sch.GetLargeur() + 3, sch.GetHauteur() + 3);
    b.Clear();
    b.Font.Taille = 20;
    sch.Dessines(b, {0, 0});
    EXPECT_EQ(b.Font.Taille, 20); // the bitmap's font is restored
    const int h = static_cast<int>(HauteurTexte("1", sch.FonteTitre));
    const int haut = h + 4 + 30, bas = h + 4 + 90;
    EXPECT_EQ(b.Pixel(7, haut), 0xFFFF0000u);
    EXPECT_EQ(b.Pixel(7, bas), 0xFF0000FFu);
    bool encre = false; // the name, top-left
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 10; ++x)
            encre = encre || b.Pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_TRUE(encre);

    sch.SetRotation(180);
    b.Clear();
    sch.Dessines(b, {0, 0});
    EXPECT_EQ(b.Pixel(7, haut), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(7, bas), 0xFFFF0000u);
}

// A drawing painted again onto the same white zone copies its last pixels; any change of the drawing, of
// its place or of what lies under it paints anew, as a drawing never painted before does.
TEST(ChromosomeIdeogram, PaintedAgainAsIfPaintedAfresh)
{
    Acrocentrique a;
    a.sch.Nom = "13";
    Real lg = 0, ht = 0;
    a.sch.EvalueFixeTaille(lg, ht);
    const QRect cadre(0, 0, a.sch.GetLargeur() + 3, a.sch.GetHauteur() + 3);
    const auto peint = [&](TSchChromosome &sch, TFloatPoint point, bool tache) {
        TBitmap32 b(cadre.width() + 8, cadre.height() + 8);
        b.Clear();
        if (tache)
            b.FillRect(1, cadre.height() - 2, 3, cadre.height(),
                       0xFF808080u); // below the bands, in the frame
        QPainter *peintre = b.Peintre();
        peintre->save();
        peintre->translate(2, 3);
        peintre->setClipRect(cadre);
        sch.Dessines(b, point);
        peintre->restore();
        return b.Image().copy();
    };
    const auto afresh = [&](TFloatPoint point, bool tache) {
        TSchChromosome neuf;
        neuf.Assign(a.sch);
        neuf.RazPolygones();
        return peint(neuf, point, tache);
    };
    const QImage premiere = peint(a.sch, {0, 0}, false);
    EXPECT_TRUE(premiere == afresh({0, 0}, false));
    EXPECT_TRUE(peint(a.sch, {0, 0}, false) == premiere);
    EXPECT_TRUE(peint(a.sch, {0, 0}, true) == afresh({0, 0}, true));
    EXPECT_FALSE(peint(a.sch, {0, 0}, true) == premiere);
    EXPECT_TRUE(peint(a.sch, {1, 0}, false) == afresh({1, 0}, false));
    a.sch.Nom = "14";
    EXPECT_TRUE(peint(a.sch, {0, 0}, false) == afresh({0, 0}, false));
    a.s.ListeBandes[bcLong][0].Couleur = 0xFF00FF00;
    const QImage verte = peint(a.sch, {0, 0}, false);
    EXPECT_TRUE(verte == afresh({0, 0}, false));
    int vertes = 0;
    for (int y = 0; y < verte.height(); ++y)
        for (int x = 0; x < verte.width(); ++x)
            vertes += verte.pixel(x, y) == 0xFF00FF00u;
    EXPECT_GT(vertes, 100);
}

TEST(ChromosomeIdeogram, NothingToDrawLeavesSizeAndBitmapAlone)
{
    TStructureChromosome s; // every part of size 0
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 1;
    Real lg = 7, ht = 8;
    sch.EvalueFixeTaille(lg, ht);
    EXPECT_EQ(lg, 7);
    EXPECT_EQ(sch.GetLargeur(), 15);
    TBitmap32 b(20, 20);
    b.Clear();
    sch.Dessines(b, {0, 0});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(b.Pixel(x, y), 0xFFFFFFFFu);
    // a part of positive size without bands draws nothing either
    s.TaillesBras[bcLong] = 40;
    sch.ConstruitPolygones();
    EXPECT_EQ(sch.NombreCouleurs(), 0);
    TSchChromosome sansStructure;
    sansStructure.ConstruitPolygones();
    sansStructure.Dessines(b, {0, 0});
}

TEST(ChromosomeIdeogram, AFirstPartWithoutBandsKeepsItsRoomAndNothingIsCut)
{
    // A short arm of 30 units without any band, a long arm of two bands, the last one short.
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 30, 30};
    AjouteBande(s, bcLong, "q11", 0, 20, 0xFFFF0000);
    AjouteBande(s, bcLong, "q12", 20, 30, 0xFF0000FF);
    TSchChromosome sch;
    sch.Structure = &s;
    sch.Echelle = 2;
    sch.Nom = "7";
    // Painted as a sheet paints it: into its drawing's own bitmap.
    TCustomImage32 image;
    TDessinIndep dessin(&sch, &image);
    dessin.Dessine();
    const TBitmap32 &b = *dessin.Bitmap;
    const int h = static_cast<int>(HauteurTexte("7", sch.FonteTitre));
    const int centromere = h + 4 + 60, bas = h + 4 + 120;
    ASSERT_GE(b.Height(), bas + 1);
    EXPECT_EQ(b.Pixel(7, centromere - 3), 0xFFFFFFFFu); // the short arm's room stays empty
    EXPECT_EQ(b.Pixel(7, centromere + 20), 0xFFFF0000u);
    EXPECT_EQ(b.Pixel(7, bas - 10), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(7, bas), 0xFF000000u); // the outline at the telomere
}

TEST(ChromosomeIdeogram, ANameWiderThanTheChromatidShowsWhole)
{
    TStructureChromosome s;
    s.TaillesBras = {0, 0, 10, 10};
    AjouteBande(s, bcCourt, "p11", 0, 10, 0xFFFF0000);
    AjouteBande(s, bcLong, "q11", 0, 10, 0xFF0000FF);
    TSchChromosome sch; // chromatid width 15
    sch.Structure = &s;
    sch.Echelle = 2;
    sch.Nom = "chr12";
    TCustomImage32 image;
    TDessinIndep dessin(&sch, &image);
    dessin.Dessine();
    // The name alone, written where the ideogram writes it, on a bitmap wide enough for anything.
    TBitmap32 reference(200, 40);
    reference.Clear();
    reference.Font = sch.FonteTitre;
    reference.Textout(1, 2, "chr12");
    const int h = static_cast<int>(HauteurTexte("chr12", sch.FonteTitre));
    int droite = 0; // the name's last inked column
    for (int y = 0; y < h + 2; ++y)
        for (int x = 0; x < reference.Width(); ++x)
            if (reference.Pixel(x, y) != 0xFFFFFFFFu)
                droite = std::max(droite, x);
    ASSERT_GT(droite, 15 + 2);
    const TBitmap32 &b = *dessin.Bitmap;
    EXPECT_GE(sch.GetLargeur(), droite + 1);
    ASSERT_GT(b.Width(), droite + 1);
    for (int y = 0; y < h + 2; ++y)
        for (int x = 0; x <= droite + 1; ++x)
            ASSERT_EQ(b.Pixel(x, y), reference.Pixel(x, y)) << x << ", " << y;
    // the bands keep their place on the left
    EXPECT_EQ(b.Pixel(7, h + 4 + 10), 0xFFFF0000u);
}

TEST(ChromosomeIdeogram, CopyKeepsSettingsAndPolygons)
{
    Acrocentrique a;
    a.sch.Nom = "21";
    a.sch.SetRotation(180);
    a.sch.NumeroStructure = 2;
    a.sch.ConstruitPolygones();
    const std::unique_ptr<TObjKyx> copie = a.sch.Copie();
    auto *c = dynamic_cast<TSchChromosome *>(copie.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Sorte, sdSchChromosome);
    EXPECT_EQ(c->Structure, &a.s);
    EXPECT_EQ(c->Nom, "21");
    EXPECT_EQ(c->Rotation(), 180);
    EXPECT_EQ(c->Echelle, 1);
    EXPECT_EQ(c->NumeroStructure, 0);
    ASSERT_EQ(c->Polygones().size(), a.sch.Polygones().size());
    EXPECT_EQ(c->Polygones()[0].Contours(), a.sch.Polygones()[0].Contours());
}

TEST(ClasseBandes, AscendingDescendingAndExchangesOfEqualKeys)
{
    const auto liste = [](std::initializer_list<std::pair<const char *, TColor32>> codes) {
        std::vector<TBandeChrom> l;
        for (auto [code, marque] : codes) {
            TBandeChrom b;
            LitCodeBande(code, b);
            b.Couleur = marque;
            l.push_back(b);
        }
        return l;
    };
    const auto marques = [](const std::vector<TBandeChrom> &l) {
        std::vector<TColor32> m;
        for (const TBandeChrom &b : l)
            m.push_back(b.Couleur);
        return m;
    };
    auto l = liste({{"21.3", 1}, {"11", 2}, {"36.33", 3}, {"21.1", 4}});
    TSchChromosome::ClasseBandes(true, l);
    EXPECT_EQ(marques(l), (std::vector<TColor32>{2, 4, 1, 3}));
    TSchChromosome::ClasseBandes(false, l);
    EXPECT_EQ(marques(l), (std::vector<TColor32>{3, 1, 4, 2}));
    // equal keys (codes of letters: A1 and C1 both read 1): the exchanges decide their order
    l = liste({{"2", 1}, {"2", 2}, {"1", 3}});
    TSchChromosome::ClasseBandes(true, l);
    EXPECT_EQ(marques(l), (std::vector<TColor32>{3, 2, 1}));
    l = liste({{"1", 1}, {"1", 2}, {"2", 3}}); // descending: equal keys are exchanged whenever compared
    TSchChromosome::ClasseBandes(false, l);
    EXPECT_EQ(marques(l), (std::vector<TColor32>{3, 2, 1}));
}
