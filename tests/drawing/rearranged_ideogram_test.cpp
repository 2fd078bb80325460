// The ideogram of a rearranged chromosome: black lines across it where its parts were joined, a second
// centromere narrowing it as the first one does, a ring drawn closed with its bands around it; the pointer
// names a rearranged chromosome's bands by their full address; a picture file keeps each join as a shape.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/picture_files.h"
#include "drawing/sheet_picture.h"
#include "ideogram_picture_support.h"

#include <QPainter>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace caryo;
using caryo::test::Cadre;

namespace {

constexpr TColor32 Gris25 = 0xFFBFBFBF, Vert = 0xFF00FF00, Blanc = 0xFFFFFFFF, Gris50 = 0xFF808080,
                   Gris75 = 0xFF404040, GrisSansDensite = 0xFFDFDFDF, Noir = 0xFF000000;
constexpr Real Pi = std::numbers::pi;

// der(22)t(9;22)(q34;q11.2): 22pter→22q11.2::9q34→9qter. Short arm 20 (22p12, 22p11.1), long arm 60
// (22q11.1, 22q11.2, then 9q34.1, 9q34.3), 15 each; joined 50 from the top. Two pixels per unit.
struct Remanie
{
    TChromosome c;
    TStructureChromosome *s;
    TSchChromosome sch;

    explicit Remanie(const std::string &Nom = "der(22)", const std::string &Anomalie = "t(9;22)(q34;q11.2)")
    {
        c.Nom = Nom;
        c.Anomalie = Anomalie;
        s = c.NouvelleStructure();
        s->TaillesBras = {0, 0, 20, 60};
        s->Taille = 80;
        Bande(bcCourt, "p11", 10, 20, Vert, "22p11.1"); // added out of order: the ideogram sorts them
        Bande(bcCourt, "p12", 0, 10, Gris25, "22p12");
        Bande(bcLong, "q11", 0, 15, Blanc, "22q11.1");
        Bande(bcLong, "q12", 15, 30, Gris50, "22q11.2");
        Bande(bcLong, "q13", 30, 45, Gris75, "9q34.1");
        Bande(bcLong, "q14", 45, 60, GrisSansDensite, "9q34.3");
        s->Jonctions = {50};
        sch.Chromosome = &c;
        sch.Structure = s;
        sch.Nom = Nom;
        sch.Echelle = 2;
        sch.SetLargeurChromatide(15);
    }
    void Bande(TBrasChrom Bras, const char *Code, Real Debut, Real Fin, TColor32 Couleur, const char *Libelle)
    {
        test::AjouteBande(*s, Bras, Code, Debut, Fin, Couleur);
        s->ListeBandes[Bras].back().Libelle = Libelle;
    }
    // Where the bands start below the top of the drawing: under the name.
    float HautDesBandes() const { return HauteurTexte(sch.Nom, sch.FonteTitre) + 4; }
};

// The bands in the order the structure lays them, with their extent in its unit from the top.
struct BandePlacee
{
    TColor32 Couleur;
    Real Debut, Fin;
    const char *Texte; // what the pointer says over it
};
const std::vector<BandePlacee> BandesDuRemanie{
    {Gris25, 0, 10, "22p12, gpos 25 %"},   {Vert, 10, 20, "22p11.1, centromère"},
    {Blanc, 20, 35, "22q11.1, gneg"},      {Gris50, 35, 50, "22q11.2, gpos 50 %"},
    {Gris75, 50, 65, "9q34.1, gpos 75 %"}, {GrisSansDensite, 65, 80, "9q34.3, gpos"},
};

const TPolygon32 &PolygoneDe(const TSchChromosome &Sch, TColor32 Couleur)
{
    for (std::size_t i = 0; i < Sch.Couleurs().size(); ++i)
        if (Sch.Couleurs()[i] == Couleur)
            return Sch.Polygones()[i];
    ADD_FAILURE() << "no polygon of colour " << std::hex << Couleur;
    static const TPolygon32 vide;
    return vide;
}

bool Contient(const TContour &Contour, double X, double Y)
{
    return std::any_of(Contour.begin(), Contour.end(), [&](const TFixedPoint &p) {
        return std::abs(FixedToReal(p.X) - X) < 1e-3 && std::abs(FixedToReal(p.Y) - Y) < 1e-3;
    });
}

// The drawing painted at (0, 0) onto a white bitmap of its size, as a sheet paints it.
std::unique_ptr<TBitmap32> Peint(TSchChromosome &Sch)
{
    Real lg = 0, ht = 0;
    Sch.EvalueFixeTaille(lg, ht);
    auto b = std::make_unique<TBitmap32>(Sch.GetLargeur() + 3, Sch.GetHauteur() + 3);
    b->Clear();
    Sch.Dessines(*b, {0, 0});
    return b;
}

// The point of a ring at a distance S from the top (in the structure's unit) and Rayon from the centre.
TFloatPoint SurLAnneau(const TSchChromosome::GeometrieAnneau &G, std::size_t Anneau, Real S, Real Rayon)
{
    const Real a = 2 * Pi * S / G.Longueur;
    const TFloatPoint c = G.Centres[Anneau];
    return {static_cast<float>(c.X + Rayon * std::sin(a)), static_cast<float>(c.Y - Rayon * std::cos(a))};
}

} // namespace

TEST(RearrangedIdeogram, AJoinIsALineAcrossEachChromatidPassingItsSides)
{
    struct Cas
    {
        bool Deux;
        std::vector<Real> Jonctions;
    };
    for (const Cas &cas : {Cas{false, {50}}, Cas{true, {50}}, Cas{false, {10, 50}}, Cas{true, {10, 50}}}) {
        SCOPED_TRACE(::testing::Message()
                     << (cas.Deux ? "two" : "one") << " chromatids, " << cas.Jonctions.size() << " joins");
        Remanie r;
        r.s->Jonctions = cas.Jonctions;
        r.sch.SetLargeurChromatide(cas.Deux ? 10 : 15);
        r.sch.SetDeuxChromatides(cas.Deux);
        r.sch.ConstruitPolygones();
        const Real w = r.sch.LargeurChromatide(), d = TSchChromosome::DebordJonction;
        const Real e = TSchChromosome::EpaisseurJonction / 2, esp = TSchChromosome::EspChrom;
        const Real largeur = cas.Deux ? 2 * w + esp : w;
        // The bands make room on the left for the lines passing their side.
        float gauche = 1e9f, droite = -1e9f;
        for (std::size_t i = 0; i + 1 < r.sch.Polygones().size(); ++i) {
            gauche = std::min(gauche, r.sch.Polygones()[i].BoundingRect().Left);
            droite = std::max(droite, r.sch.Polygones()[i].BoundingRect().Right);
        }
        EXPECT_NEAR(gauche, d, 1e-4);
        EXPECT_NEAR(droite, d + largeur, 1e-4);
        // The lines: a black polygon of their own, over the bands, a contour per chromatid and join.
        ASSERT_EQ(r.sch.Couleurs().back(), Noir);
        const TPolygon32 &traits = r.sch.Polygones().back();
        const std::size_t parJonction = cas.Deux ? 2 : 1;
        ASSERT_EQ(static_cast<std::size_t>(traits.NombreContours()), cas.Jonctions.size() * parJonction);
        for (std::size_t k = 0; k < cas.Jonctions.size(); ++k) {
            const Real y = 2 * cas.Jonctions[k];
            const TFloatRect premier = Cadre(traits.Contours()[k * parJonction]);
            const TFloatRect dernier = Cadre(traits.Contours()[k * parJonction + parJonction - 1]);
            for (const TFloatRect &c : {premier, dernier}) {
                EXPECT_NEAR(c.Top, y - e, 1e-4);
                EXPECT_NEAR(c.Bottom, y + e, 1e-4);
            }
            EXPECT_NEAR(premier.Left, 0, 1e-4);
            EXPECT_NEAR(dernier.Right, largeur + 2 * d, 1e-4);
            if (cas.Deux) {
                // Each crosses its chromatid whole and stops in the gap, short of the other line.
                EXPECT_GE(premier.Right, d + w);
                EXPECT_LE(dernier.Left, d + w + esp);
                EXPECT_LT(premier.Right, dernier.Left);
            }
        }
    }
}

TEST(RearrangedIdeogram, TheJoinShowsOnThePixelsBesideTheChromosomeAtItsDistanceOnly)
{
    Remanie r;
    const auto peint = Peint(r.sch);
    const TBitmap32 &b = *peint;
    const int haut = static_cast<int>(r.HautDesBandes());
    // Left of the bands' side, in the room the line passes into: black on the join's row alone.
    EXPECT_EQ(b.Pixel(1, haut + 100), Noir);
    EXPECT_EQ(b.Pixel(1, haut + 90), Blanc);
    EXPECT_EQ(b.Pixel(1, haut + 110), Blanc);
    // Across the chromatid too, between two bands of other colours.
    EXPECT_EQ(b.Pixel(3 + 7, haut + 100), Noir);
    EXPECT_EQ(b.Pixel(3 + 7, haut + 95), Gris50);
    EXPECT_EQ(b.Pixel(3 + 7, haut + 105), Gris75);
    EXPECT_EQ(b.Pixel(3 + 15 + 2, haut + 100), Noir);
}

TEST(RearrangedIdeogram, AJoinMovesTheBandsRightAndChangesNothingElse)
{
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux ? "two chromatids" : "one chromatid");
        Remanie sans, avec;
        sans.s->Jonctions.clear();
        for (Remanie *r : {&sans, &avec}) {
            r->sch.SetDeuxChromatides(deux);
            r->sch.ConstruitPolygones();
        }
        ASSERT_EQ(avec.sch.Polygones().size(), sans.sch.Polygones().size() + 1);
        const TFixed d = Fixed(TSchChromosome::DebordJonction);
        for (std::size_t i = 0; i < sans.sch.Polygones().size(); ++i) {
            EXPECT_EQ(avec.sch.Couleurs()[i], sans.sch.Couleurs()[i]);
            TPolygon32 deplace = sans.sch.Polygones()[i];
            deplace.Offset(d, 0);
            EXPECT_EQ(avec.sch.Polygones()[i].Contours(), deplace.Contours()) << "polygon " << i;
        }
    }
}

TEST(RearrangedIdeogram, ASecondCentromereNarrowsTheOutlineThereAsTheFirstDoes)
{
    // In the middle of 9q34.1 (100 to 130 pixels from the top): 115.
    Remanie sans, avec;
    for (Remanie *r : {&sans, &avec}) {
        r->s->Jonctions.clear();
        r->sch.ConstruitPolygones();
    }
    avec.s->AutresCentromeres = {57.5};
    avec.sch.ConstruitPolygones();
    const Real w = 15, dyCe = w / 2.5;
    // The band is cut there in two pieces, each narrowed to the middle of the chromatid at the cut.
    const TPolygon32 &coupee = PolygoneDe(avec.sch, Gris75);
    ASSERT_EQ(coupee.NombreContours(), 2);
    const TFloatRect dessus = Cadre(coupee.Contours()[0]), dessous = Cadre(coupee.Contours()[1]);
    EXPECT_NEAR(dessus.Top, 100, 1e-4);
    EXPECT_NEAR(dessus.Bottom, 115, 1e-4);
    EXPECT_NEAR(dessous.Top, 115, 1e-4);
    EXPECT_NEAR(dessous.Bottom, 130, 1e-4);
    for (const TContour &c : coupee.Contours()) {
        for (const TFixedPoint &p : c)
            if (std::abs(FixedToReal(p.Y) - 115) < 1e-3) {
                EXPECT_NEAR(FixedToReal(p.X), w / 2, 1e-3);
            }
        EXPECT_TRUE(Contient(c, w / 2, 115));
    }
    // Full width until the rounding of the constriction starts, as at the centromere.
    EXPECT_TRUE(Contient(coupee.Contours()[0], 0, 115 - dyCe));
    EXPECT_TRUE(Contient(coupee.Contours()[0], w, 115 - dyCe));
    EXPECT_TRUE(Contient(coupee.Contours()[1], 0, 115 + dyCe));
    EXPECT_TRUE(Contient(coupee.Contours()[1], w, 115 + dyCe));
    // Every other band is drawn as without it.
    for (const BandePlacee &b : BandesDuRemanie)
        if (b.Couleur != Gris75) {
            EXPECT_EQ(PolygoneDe(avec.sch, b.Couleur).Contours(), PolygoneDe(sans.sch, b.Couleur).Contours())
                << std::hex << b.Couleur;
        }

    // On the pixels: white beside the narrowed middle, the band's colour beside it a little higher.
    avec.s->Jonctions = {50};
    const auto peint = Peint(avec.sch);
    const TBitmap32 &bitmap = *peint;
    const int haut = static_cast<int>(avec.HautDesBandes()), x = 3 + 2; // the join moves the bands by 3
    EXPECT_EQ(bitmap.Pixel(x, haut + 115), Blanc);
    EXPECT_EQ(bitmap.Pixel(x, haut + 106), Gris75);
    EXPECT_EQ(bitmap.Pixel(x, haut + 124), Gris75);
}

TEST(RearrangedIdeogram, TwoChromatidsHoldTogetherAtTheSecondCentromere)
{
    Remanie r;
    r.s->Jonctions.clear();
    r.s->AutresCentromeres = {57.5};
    r.sch.SetLargeurChromatide(10);
    r.sch.SetDeuxChromatides(true);
    r.sch.ConstruitPolygones();
    // The black squares between the chromatids: at the centromere (40) and at the second one (115).
    ASSERT_EQ(r.sch.Couleurs().back(), Noir);
    const TPolygon32 &carres = r.sch.Polygones().back();
    ASSERT_EQ(carres.NombreContours(), 2);
    EXPECT_EQ(Cadre(carres.Contours()[0]), (TFloatRect{10, 38.5f, 13, 41.5f}));
    EXPECT_EQ(Cadre(carres.Contours()[1]), (TFloatRect{10, 113.5f, 13, 116.5f}));
    // Both chromatids narrow there: the band's pieces, mirrored, reach the inner sides at the cut.
    const TPolygon32 &coupee = PolygoneDe(r.sch, Gris75);
    ASSERT_EQ(coupee.NombreContours(), 4);
    EXPECT_TRUE(Contient(coupee.Contours()[0], 10, 115));
    EXPECT_TRUE(Contient(coupee.Contours()[2], 13, 115));
}

TEST(RearrangedIdeogram, AChangedJoinPaintsAfresh)
{
    // The same paint onto the same white zone copies its last pixels: a join added or moved must not.
    Remanie r;
    r.s->Jonctions.clear();
    const auto peint = [](TSchChromosome &Sch) { return test::PeintDansZone(Sch, 60, 240); };
    const auto afresh = [&] {
        TSchChromosome neuf;
        neuf.Assign(r.sch);
        neuf.RazPolygones();
        return peint(neuf);
    };
    const QImage sans = peint(r.sch);
    r.s->Jonctions = {50};
    const QImage avec = peint(r.sch);
    EXPECT_FALSE(avec == sans);
    EXPECT_TRUE(avec == afresh());
    r.s->Jonctions = {30};
    EXPECT_TRUE(peint(r.sch) == afresh());
    EXPECT_FALSE(peint(r.sch) == avec);
    r.s->AutresCentromeres = {57.5};
    EXPECT_TRUE(peint(r.sch) == afresh());
    r.s->Anneau = true;
    EXPECT_TRUE(peint(r.sch) == afresh());
}

TEST(RingIdeogram, TheBandsCloseTheRingClockwiseFromTheTopInTheirOrder)
{
    Remanie r("r(22)", "r(22)(p12q13)");
    r.s->Jonctions.clear();
    r.s->Anneau = true;
    r.sch.ConstruitPolygones();
    const TSchChromosome::GeometrieAnneau g = r.sch.Anneau();
    ASSERT_EQ(g.Centres.size(), 1u);
    EXPECT_NEAR(g.Longueur, 80, 1e-9);
    EXPECT_NEAR(2 * Pi * g.Rayon, 160, 1e-6); // the middle circle is the chromosome's length
    const Real w = 15;
    const TFloatPoint c = g.Centres.front();
    double angle = -1;
    for (const BandePlacee &b : BandesDuRemanie) {
        SCOPED_TRACE(b.Texte);
        const TPolygon32 &p = PolygoneDe(r.sch, b.Couleur);
        ASSERT_EQ(p.NombreContours(), 1);
        const TContour &contour = p.Contours().front();
        // A sector of the ring one chromatid wide...
        for (const TFixedPoint &q : contour) {
            const double rayon = std::hypot(FixedToReal(q.X) - c.X, FixedToReal(q.Y) - c.Y);
            EXPECT_GE(rayon, g.Rayon - w / 2 - 1e-3);
            EXPECT_LE(rayon, g.Rayon + w / 2 + 1e-3);
        }
        // ...starting where the band starts along the chromosome, after the one before.
        const double x = FixedToReal(contour.front().X) - c.X, y = c.Y - FixedToReal(contour.front().Y);
        double a = std::atan2(x, y);
        if (a < -1e-3)
            a += 2 * Pi;
        EXPECT_NEAR(a, 2 * Pi * b.Debut / 80, 1e-3);
        EXPECT_GT(a, angle);
        angle = a;
    }
    // Each band ends on the first point of the next one, to the last bit, and the last on the first point
    // of the first: nothing between two bands, the ring closed.
    for (std::size_t i = 0; i < BandesDuRemanie.size(); ++i) {
        const TContour &contour = PolygoneDe(r.sch, BandesDuRemanie[i].Couleur).Contours().front();
        const TColor32 suivante = BandesDuRemanie[(i + 1) % BandesDuRemanie.size()].Couleur;
        const TFixedPoint debut = PolygoneDe(r.sch, suivante).Contours().front().front();
        EXPECT_NE(std::find(contour.begin(), contour.end(), debut), contour.end())
            << BandesDuRemanie[i].Texte;
    }
    // The centromere, between 22p11.1 and 22q11.1 a quarter of a turn on, narrows the ring to its middle.
    const TFloatPoint centromere = SurLAnneau(g, 0, 20, g.Rayon);
    EXPECT_TRUE(Contient(PolygoneDe(r.sch, Vert).Contours().front(), centromere.X, centromere.Y));
    EXPECT_TRUE(Contient(PolygoneDe(r.sch, Blanc).Contours().front(), centromere.X, centromere.Y));
}

TEST(RingIdeogram, ItsSizeFollowsItsLength)
{
    struct Cas
    {
        Real Echelle;
        Real RayonAttendu; // of the middle circle
    };
    // 80 units: at 2 pixels each, a circumference of 160; at 4, of 320; at 0.25, 20, below the smallest
    // ring, one chromatid wide.
    for (const Cas &cas : {Cas{2, 160 / (2 * Pi)}, Cas{4, 320 / (2 * Pi)}, Cas{0.25, 15}}) {
        SCOPED_TRACE(cas.Echelle);
        Remanie r("r(22)", "r(22)(p12q13)");
        r.s->Jonctions.clear();
        r.s->Anneau = true;
        r.sch.Echelle = cas.Echelle;
        Real lg = 0, ht = 0;
        r.sch.EvalueFixeTaille(lg, ht);
        EXPECT_NEAR(r.sch.Anneau().Rayon, cas.RayonAttendu, 1e-6);
        const Real diametre = 2 * cas.RayonAttendu + 15;
        EXPECT_NEAR(lg, std::max<Real>(diametre + 2, LongueurTexte("r(22)", r.sch.FonteTitre) + 2), 1e-3);
        EXPECT_NEAR(ht, HauteurTexte("r(22)", r.sch.FonteTitre) + 3 + diametre, 1e-3);
        // The drawing turns about the ring's centre, which is the middle of its box.
        EXPECT_NEAR(r.sch.Anneau().Centres.front().X, diametre / 2, 1e-4);
        EXPECT_NEAR(r.sch.CentreX(), diametre / 2, 1e-4);
        EXPECT_NEAR(r.sch.CentreY(), r.HautDesBandes() + diametre / 2, 1e-3);
    }
}

TEST(RingIdeogram, TwoChromatidsAreTwoRingsSideBySide)
{
    Remanie r("r(22)", "r(22)(p12q13)");
    r.s->Anneau = true; // its join passes both edges of each ring
    r.sch.SetLargeurChromatide(10);
    r.sch.SetDeuxChromatides(true);
    const auto peint = Peint(r.sch);
    const TBitmap32 &b = *peint;
    const TSchChromosome::GeometrieAnneau g = r.sch.Anneau();
    ASSERT_EQ(g.Centres.size(), 2u);
    const Real exterieur = g.Rayon + 5 + TSchChromosome::DebordJonction;
    EXPECT_NEAR(g.Centres[1].X - g.Centres[0].X, 2 * exterieur + TSchChromosome::EspChrom, 1e-4);
    EXPECT_EQ(g.Centres[1].Y, g.Centres[0].Y);
    // Each band twice, the second ring the first moved right.
    const TFixed dx = Fixed(static_cast<Real>(g.Centres[1].X) - g.Centres[0].X);
    for (const BandePlacee &bande : BandesDuRemanie) {
        const TPolygon32 &p = PolygoneDe(r.sch, bande.Couleur);
        ASSERT_EQ(p.NombreContours(), 2);
        ASSERT_EQ(p.Contours()[1].size(), p.Contours()[0].size());
        for (std::size_t i = 0; i < p.Contours()[0].size(); ++i)
            EXPECT_EQ(p.Contours()[1][i], (TFixedPoint{p.Contours()[0][i].X + dx, p.Contours()[0][i].Y}));
    }
    // The join across each ring, at the top.
    ASSERT_EQ(r.sch.Couleurs().back(), Noir);
    ASSERT_EQ(r.sch.Polygones().back().NombreContours(), 2);
    // On the pixels: each ring's hole white, the first band at the top of each, the join across it.
    const float haut = r.HautDesBandes();
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const TFloatPoint c = g.Centres[k];
        EXPECT_EQ(b.Pixel(static_cast<int>(c.X), static_cast<int>(haut + c.Y)), Blanc);
        const TFloatPoint p12 = SurLAnneau(g, k, 5, g.Rayon);
        EXPECT_EQ(b.Pixel(static_cast<int>(p12.X), static_cast<int>(haut + p12.Y)), Gris25);
        const TFloatPoint q13 = SurLAnneau(g, k, 57, g.Rayon);
        EXPECT_EQ(b.Pixel(static_cast<int>(q13.X), static_cast<int>(haut + q13.Y)), Gris75);
        const TFloatPoint jonction = SurLAnneau(g, k, 50, g.Rayon);
        EXPECT_EQ(b.Pixel(static_cast<int>(jonction.X), static_cast<int>(haut + jonction.Y)), Noir);
    }
    // Side by side within the drawing's width.
    EXPECT_GE(r.sch.GetLargeur(), g.Centres[1].X + exterieur);
}

TEST(RingIdeogram, TurnedUpsideDownTheBandsGoRoundTheCentre)
{
    Remanie r("r(22)", "r(22)(p12q13)");
    r.s->Jonctions.clear();
    r.s->Anneau = true;
    const auto droit = Peint(r.sch);
    const TSchChromosome::GeometrieAnneau g = r.sch.Anneau();
    r.sch.SetRotation(180);
    const auto tourne = Peint(r.sch);
    const float haut = r.HautDesBandes();
    const TFloatPoint c = g.Centres.front();
    for (const BandePlacee &b : BandesDuRemanie) {
        SCOPED_TRACE(b.Texte);
        const TFloatPoint p = SurLAnneau(g, 0, (b.Debut + b.Fin) / 2, g.Rayon);
        const int x = static_cast<int>(p.X), y = static_cast<int>(haut + p.Y);
        const int xt = static_cast<int>(std::lround(2 * c.X - p.X)),
                  yt = static_cast<int>(std::lround(2 * (haut + c.Y) - (haut + p.Y)));
        EXPECT_EQ(droit->Pixel(x, y), b.Couleur);
        EXPECT_EQ(tourne->Pixel(xt, yt), b.Couleur);
        // The pointer finds the band where it is painted.
        EXPECT_EQ(r.sch.Designe({static_cast<float>(xt), static_cast<float>(yt)}),
                  std::string("Chromosome r(22) : ") + b.Texte);
    }
}

TEST(DesignationRemanie, OnARingTheBandIsFoundByItsAngle)
{
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux ? "two rings" : "one ring");
        Remanie r("r(22)", "r(22)(p12q13)");
        r.s->Anneau = true;
        r.sch.SetLargeurChromatide(deux ? 10 : 15);
        r.sch.SetDeuxChromatides(deux);
        Real lg = 0, ht = 0;
        r.sch.EvalueFixeTaille(lg, ht);
        const TSchChromosome::GeometrieAnneau g = r.sch.Anneau();
        const float haut = r.HautDesBandes();
        for (std::size_t k = 0; k < g.Centres.size(); ++k) {
            for (const BandePlacee &b : BandesDuRemanie)
                for (const Real bord : {-g.Largeur / 2 + 1, 0.0, g.Largeur / 2 - 1}) {
                    const TFloatPoint p = SurLAnneau(g, k, b.Debut + 0.8 * (b.Fin - b.Debut), g.Rayon + bord);
                    EXPECT_EQ(r.sch.Designe({p.X, haut + p.Y}), std::string("Chromosome r(22) : ") + b.Texte)
                        << "ring " << k << ", " << b.Texte << ", " << bord;
                }
            // In the hole, and outside the ring, the chromosome alone.
            const TFloatPoint c = g.Centres[k];
            EXPECT_EQ(r.sch.Designe({c.X, haut + c.Y}), "Chromosome r(22)");
            const TFloatPoint dehors = SurLAnneau(g, k, 40, g.Rayon + g.Largeur / 2 + 4);
            EXPECT_EQ(r.sch.Designe({dehors.X, haut + dehors.Y}), "Chromosome r(22)");
        }
    }
}

TEST(DesignationRemanie, ARearrangedChromosomesBandIsNamedByItsAddressOnEitherSideOfTheJoin)
{
    Remanie r;
    Real lg = 0, ht = 0;
    r.sch.EvalueFixeTaille(lg, ht);
    const float haut = r.HautDesBandes(), milieu = 3 + 7.5f;
    for (const BandePlacee &b : BandesDuRemanie)
        EXPECT_EQ(r.sch.Designe({milieu, static_cast<float>(haut + (b.Debut + b.Fin))}),
                  std::string("Chromosome der(22) : ") + b.Texte);
    // On the line's part beyond the side: the band there, the one after the join.
    EXPECT_EQ(r.sch.Designe({1, haut + 100.5f}), "Chromosome der(22) : 9q34.1, gpos 75 %");
    EXPECT_EQ(r.sch.Designe({1, haut + 99.5f}), "Chromosome der(22) : 22q11.2, gpos 50 %");
    EXPECT_EQ(r.sch.Designe({60, haut + 100}), "Chromosome der(22)");
    // A chromosome of no change keeps the arm before the band's code.
    r.c.Anomalie.clear();
    r.c.Nom = r.sch.Nom = "22";
    r.s->Jonctions.clear();
    for (TBrasChrom bras : {bcCourt, bcLong})
        for (TBandeChrom &b : r.s->ListeBandes[bras])
            b.Libelle.clear();
    EXPECT_EQ(r.sch.Designe({7, haut + 90}), "Chromosome 22 : 22q12, gpos 50 %");
}

TEST(RearrangedIdeogram, APictureFileKeepsEachJoinAsAShapeOfItsOwn)
{
    Remanie der;
    Remanie anneau("r(22)", "r(22)(p12q13)");
    anneau.s->Anneau = true;
    anneau.s->Jonctions = {0, 50};
    anneau.sch.SetDeuxChromatides(true);
    ImageFeuille image(300, 260);
    test::PoseCoteACote(image, {&der.sch, &anneau.sch});
    QString erreur;
    const std::vector<test::CheminSvg> chemins = test::CheminsSvg(image, erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // Each join contour is one black path of its own, closed on its first point.
    int jonctions = 0;
    for (Remanie *r : {&der, &anneau}) {
        ASSERT_EQ(r->sch.Couleurs().back(), Noir);
        for (const TContour &contour : r->sch.Polygones().back().Contours()) {
            ++jonctions;
            const bool trouve = std::any_of(chemins.begin(), chemins.end(), [&](const test::CheminSvg &c) {
                if (c.Points.size() != contour.size() + 1 || c.Remplissage != QLatin1String("#000000"))
                    return false;
                for (std::size_t i = 0; i <= contour.size(); ++i) {
                    const TFixedPoint &p = contour[i % contour.size()];
                    if (std::abs(c.Points[i].first - FixedToReal(p.X)) > 1e-3 ||
                        std::abs(c.Points[i].second - FixedToReal(p.Y)) > 1e-3)
                        return false;
                }
                return true;
            });
            EXPECT_TRUE(trouve) << r->sch.Nom << ": join " << jonctions;
        }
    }
    EXPECT_EQ(jonctions, 1 + 2 * 2);
}
