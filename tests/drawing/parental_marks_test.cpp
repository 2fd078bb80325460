// Which member of its pair a chromosome drawing shows: the father's filled dot and the mother's hollow ring
// beside the name, told apart in grey levels too, given by the karyotype at each chromosome's index, kept
// as shapes in a vector file; nothing for a drawing that tells none.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "biology/genetic_map.h"
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/colours.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/parental_marks.h"
#include "drawing/picture_files.h"
#include "drawing/sheet_picture.h"
#include "ideogram_picture_support.h"

#include <QPainter>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace caryo;
using caryo::test::AjouteBande;
using caryo::test::Gris;
using caryo::test::PeintSeul;
using caryo::test::Pixel;

namespace {

constexpr TColor32 Gris50 = 0xFF808080, Gris25 = 0xFFBFBFBF;

// Chromosome 7, two pixels per unit: short arm 30 (p12 white, p11 grey), long arm 50 (q11 light grey, q12
// black).
struct Sept
{
    TChromosome c;
    TStructureChromosome *s;
    TSchChromosome sch;

    Sept()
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
        sch.Chromosome = &c;
        sch.Structure = s;
        sch.Nom = "7";
        sch.Echelle = 2;
        sch.SetLargeurChromatide(15);
    }
    int HautDesBandes() const { return static_cast<int>(HauteurTexte(sch.Nom, sch.FonteTitre) + 4); }
};

} // namespace

TEST(MarquesParentales, LeMembreDUnPointEstCeluiDeSonTroncon)
{
    const std::vector<TronconParental> origines{{10, 'a'}, {30, 'b'}, {55, 'a'}};
    struct Cas
    {
        Real Position;
        char Attendu;
    };
    for (const Cas &cas : {Cas{0, 'a'}, Cas{10, 'a'}, Cas{29.9, 'a'}, Cas{30, 'b'}, Cas{54, 'b'},
                           Cas{55, 'a'}, Cas{1000, 'a'}})
        EXPECT_EQ(HomologueA(origines, cas.Position), cas.Attendu) << cas.Position;
    EXPECT_EQ(HomologueA({}, 12), 0);

    // The runs cut to the chromatid, each up to the next one's start; the first from the top.
    const std::vector<EtendueParentale> etendues = Etendues(origines, 0, 80);
    ASSERT_EQ(etendues.size(), 3u);
    const Real attendues[3][2] = {{0, 30}, {30, 55}, {55, 80}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(etendues[i].Debut, attendues[i][0]) << i;
        EXPECT_EQ(etendues[i].Fin, attendues[i][1]) << i;
        EXPECT_EQ(etendues[i].Homologue, origines[i].Homologue) << i;
    }
    // A stretch of a map outside the positions shown is left out.
    const std::vector<EtendueParentale> coupees = Etendues(origines, 35, 50);
    ASSERT_EQ(coupees.size(), 1u);
    EXPECT_EQ(coupees[0].Homologue, 'b');
    EXPECT_EQ(coupees[0].Debut, 35);
    EXPECT_EQ(coupees[0].Fin, 50);
}

TEST(MarquesParentales, UneMarquePleinePourLePereUnAnneauPourLaMere)
{
    const TPolygon32 pere = MarqueHomologue('a', {20, 10});
    const TPolygon32 mere = MarqueHomologue('b', {20, 10});
    ASSERT_EQ(pere.NombreContours(), 1);
    ASSERT_EQ(mere.NombreContours(), 2);
    EXPECT_EQ(pere.BoundingRect(), mere.BoundingRect());
    const TFloatRect cadre = pere.BoundingRect();
    EXPECT_NEAR(cadre.Largeur(), DiametreMarque, 1e-3);
    EXPECT_NEAR(cadre.Hauteur(), DiametreMarque, 1e-3);
    TPolygon32 trou;
    for (const TFixedPoint &p : mere.Contours()[1])
        trou.Add(p);
    EXPECT_NEAR(trou.BoundingRect().Largeur(), DiametreMarque - 2 * EpaisseurAnneauMarque, 1e-3);
    for (char rien : {'\0', 'c', 'A'}) {
        EXPECT_TRUE(MarqueHomologue(rien, {20, 10}).SansPoint()) << static_cast<int>(rien);
        EXPECT_FALSE(HomologueConnu(rien));
        EXPECT_EQ(AvecHomologue("Chromosome 1", rien, false), "Chromosome 1");
    }
    EXPECT_EQ(NomHomologue('a'), "homologue paternel (a)");
    EXPECT_EQ(NomHomologue('b'), "homologue maternel (b)");
}

TEST(MarqueHomologue, ADroiteDuNomLeDessinDitSonMembre)
{
    Sept nu;
    const QImage sans = PeintSeul(nu.sch);
    const int largeurSans = nu.sch.GetLargeur();
    EXPECT_EQ(nu.sch.CadreMarque(), TFloatRect{});

    struct Cas
    {
        char Homologue;
        TColor32 Centre, Anneau;
    };
    for (const Cas &cas : {Cas{'a', BleuPaternel, BleuPaternel}, Cas{'b', Blanc, VermillonMaternel}}) {
        SCOPED_TRACE(cas.Homologue);
        Sept sept;
        sept.sch.SetHomologue(cas.Homologue);
        EXPECT_EQ(sept.sch.Homologue(), cas.Homologue);
        const QImage avec = PeintSeul(sept.sch);
        const TFloatRect m = sept.sch.CadreMarque();
        // After the name, above the bands, inside the drawing, which widens to hold it.
        EXPECT_GE(m.Left, 1 + LongueurTexte("7", sept.sch.FonteTitre) + TSchChromosome::EcartMarque);
        EXPECT_LE(m.Bottom, sept.HautDesBandes());
        EXPECT_GT(m.Top, 0);
        EXPECT_NEAR(m.Largeur(), DiametreMarque, 1e-4);
        EXPECT_LE(m.Right + 1, sept.sch.GetLargeur());
        EXPECT_GE(sept.sch.GetLargeur(), largeurSans);
        const int xc = static_cast<int>(m.Left + DiametreMarque / 2),
                  yc = static_cast<int>(m.Top + DiametreMarque / 2);
        EXPECT_EQ(Pixel(avec, xc, yc), cas.Centre);
        EXPECT_EQ(Pixel(avec, xc + 3, yc), cas.Anneau);
        EXPECT_EQ(Pixel(avec, xc - 3, yc), cas.Anneau);
        EXPECT_EQ(Pixel(avec, xc, yc - 3), cas.Anneau);
        EXPECT_EQ(Pixel(avec, static_cast<int>(m.Right) + 1, yc), Blanc);
        // A copy (onto the drawing sheet) keeps it.
        const std::unique_ptr<TObjKyx> copie = sept.sch.Copie();
        ASSERT_NE(dynamic_cast<TSchChromosome *>(copie.get()), nullptr);
        EXPECT_EQ(dynamic_cast<TSchChromosome &>(*copie).Homologue(), cas.Homologue);
        // The bands are painted as without the mark, to the last pixel.
        for (int y = sept.HautDesBandes(); y < sans.height(); ++y)
            for (int x = 0; x < sans.width(); ++x)
                ASSERT_EQ(Pixel(avec, x, y), Pixel(sans, x, y)) << x << ", " << y;
    }

    // A name hidden for an exercise hides the mark too: standing after the name, it would tell how long the
    // name is. Above the bands nothing is painted.
    Sept cache;
    cache.sch.SetHomologue('a');
    cache.sch.SetNomCache(true);
    const QImage sansNom = PeintSeul(cache.sch);
    for (int y = 0; y < cache.HautDesBandes() - 1; ++y)
        for (int x = 0; x < sansNom.width(); ++x)
            ASSERT_EQ(Pixel(sansNom, x, y), Blanc) << x << ", " << y;

    // Any other value tells nothing: the drawing is the one without a mark.
    Sept autre;
    autre.sch.SetHomologue('x');
    EXPECT_EQ(autre.sch.Homologue(), 0);
    EXPECT_TRUE(PeintSeul(autre.sch) == sans);
    autre.sch.SetHomologue('a');
    autre.sch.SetHomologue(0);
    EXPECT_TRUE(PeintSeul(autre.sch) == sans);
    EXPECT_EQ(autre.sch.GetLargeur(), largeurSans);
}

TEST(MarqueHomologue, EnNiveauxDeGrisLePereEtLaMereSeDistinguentEncore)
{
    Sept pere, mere;
    pere.sch.SetHomologue('a');
    mere.sch.SetHomologue('b');
    const QImage a = PeintSeul(pere.sch), b = PeintSeul(mere.sch);
    const TFloatRect m = pere.sch.CadreMarque();
    ASSERT_EQ(m, mere.sch.CadreMarque());
    // Over the mark's box: the father's is dark through its middle, the mother's dark around a white hole.
    const int xc = static_cast<int>(m.Left + DiametreMarque / 2),
              yc = static_cast<int>(m.Top + DiametreMarque / 2);
    EXPECT_LT(Gris(Pixel(a, xc, yc)), 128);
    EXPECT_EQ(Gris(Pixel(b, xc, yc)), 255);
    EXPECT_LT(Gris(Pixel(b, xc + 3, yc)), 160);
    int sombresA = 0, sombresB = 0;
    for (int y = static_cast<int>(m.Top); y < static_cast<int>(m.Bottom); ++y)
        for (int x = static_cast<int>(m.Left); x < static_cast<int>(m.Right); ++x) {
            sombresA += Gris(Pixel(a, x, y)) < 160;
            sombresB += Gris(Pixel(b, x, y)) < 160;
        }
    EXPECT_GT(sombresB, 10);
    EXPECT_GT(sombresA, sombresB + 8);
}

TEST(MarqueHomologue, UnMembreChangePeintDeNouveau)
{
    // The same paint onto the same white zone copies its last pixels: a member set or changed must not.
    Sept sept;
    const auto peint = [](TSchChromosome &Sch) { return test::PeintDansZone(Sch, 60, 200); };
    const auto afresh = [&] {
        TSchChromosome neuf;
        neuf.Assign(sept.sch);
        neuf.RazPolygones();
        return peint(neuf);
    };
    const QImage sans = peint(sept.sch);
    sept.sch.SetHomologue('a');
    const QImage pere = peint(sept.sch);
    EXPECT_FALSE(pere == sans);
    EXPECT_TRUE(pere == afresh());
    sept.sch.SetHomologue('b');
    EXPECT_FALSE(peint(sept.sch) == pere);
    EXPECT_TRUE(peint(sept.sch) == afresh());
    sept.sch.SetHomologue(0);
    EXPECT_TRUE(peint(sept.sch) == sans);
}

TEST(MarqueHomologue, LeCaryotypeDonneAChaqueDessinLeMembreASonIndice)
{
    TCaryotype k;
    std::vector<std::unique_ptr<TChromosome>> chromosomes;
    for (const char *nom : {"1", "1", "X", "2", "2", "Y"}) {
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        // The X has no structure: it has no drawing, and the members after it keep their own.
        if (c->Nom != "X") {
            TStructureChromosome *s = c->NouvelleStructure();
            s->Chromosome = c.get();
            s->TaillesBras = {0, 0, 10, 10};
            s->Taille = 20;
        }
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
    }
    const auto membres = [](const TSchCaryotype &Sch) {
        std::string m;
        for (const auto &s : Sch.ListeSchemasChromosomes())
            m += s->Homologue() ? s->Homologue() : '-';
        return m;
    };
    auto sans = TSchCaryotype::CreeAvec(&k);
    EXPECT_EQ(membres(*sans), "-----");
    EXPECT_FALSE(sans->MontreDesHomologues());

    // A shorter list tells nothing of the chromosomes beyond it (the Y); a value other than a or b neither.
    k.Homologues = {'a', 'b', 'b', 'z', 'b'};
    auto avec = TSchCaryotype::CreeAvec(&k);
    ASSERT_EQ(avec->NombreChromosomes(), 5);
    EXPECT_EQ(membres(*avec), "ab-b-");
    EXPECT_TRUE(avec->MontreDesHomologues());
    EXPECT_FALSE(avec->MontreDesRecombinants());

    // A drawing taken out takes its member with it: the list stays at the index of the chromosomes.
    avec->RetireChromosome(avec->ListeSchemasChromosomes()[0].get());
    EXPECT_EQ(k.Homologues, (std::vector<char>{'b', 'b', 'z', 'b'}));
    EXPECT_EQ(k.ListeChromosomes.size(), 5u);
}

TEST(MarqueHomologue, UnFichierVectorielGardeLesMarquesCommeDesFormes)
{
    Sept pere, mere;
    pere.sch.SetHomologue('a');
    mere.sch.SetHomologue('b');
    ImageFeuille image(120, 220);
    test::PoseCoteACote(image, {&pere.sch, &mere.sch});
    QString erreur;
    const std::vector<test::CheminSvg> chemins = test::CheminsSvg(image, erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // Each mark is one path of its member's colour, every point of its circles where the mark has it.
    for (Sept *s : {&pere, &mere}) {
        const char h = s->sch.Homologue();
        const TFloatRect m = s->sch.CadreMarque();
        const TPolygon32 attendue = MarqueHomologue(h, {m.Left + static_cast<float>(DiametreMarque) / 2,
                                                        m.Top + static_cast<float>(DiametreMarque) / 2});
        std::vector<std::pair<double, double>> points;
        for (const TContour &contour : attendue.Contours())
            for (std::size_t i = 0; i <= contour.size(); ++i)
                points.emplace_back(FixedToReal(contour[i % contour.size()].X),
                                    FixedToReal(contour[i % contour.size()].Y));
        const QString couleur = VersQColor(CouleurHomologue(h)).name();
        const bool trouve = std::any_of(chemins.begin(), chemins.end(), [&](const test::CheminSvg &c) {
            if (c.Remplissage != couleur || c.Points.size() != points.size())
                return false;
            for (std::size_t i = 0; i < points.size(); ++i)
                if (std::abs(c.Points[i].first - points[i].first) > 1e-3 ||
                    std::abs(c.Points[i].second - points[i].second) > 1e-3)
                    return false;
            return true;
        });
        EXPECT_TRUE(trouve) << h << " " << couleur.toStdString();
    }
}
