// What the drawings name under the pointer: bands with their arm, stain and extent, loci with their
// position, marks of the world map with their species and number of individuals.
#include "band_test_support.h"
#include "biology/chromosome.h"
#include "biology/naming.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/chromosome_map.h"
#include "drawing/geographic_map.h"
#include "drawing/shape_geometry.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

using namespace caryo;
using caryo::test::AjouteBande;

namespace {

// Chromosome 7: satellite 10 (gvar), stalk 10, short arm 40 (p13, p12 without density, p11.2 at 50 %,
// p11.1 centromere), long arm 40 (q11 centromere, q21.3 black); one pixel per unit.
struct Chromosome7
{
    TStructureChromosome s;
    TSchChromosome sch;

    Chromosome7()
    {
        s.Nom = "7";
        s.TaillesBras = {10, 10, 40, 40};
        AjouteBande(s, bcSat, "p14", 0, 10, 0xFF00FFFF);
        AjouteBande(s, bcStalk, "p13", 10, 20, 0xFFFFFFFF);
        AjouteBande(s, bcCourt, "p12", 10, 20, 0xFFDFDFDF);
        AjouteBande(s, bcCourt, "p13", 0, 10, 0xFFFFFFFF, 1, 2'300'000);
        AjouteBande(s, bcCourt, "p11.2", 20, 30, 0xFF808080, 12'345'678, 12'845'678);
        AjouteBande(s, bcCourt, "p11.1", 30, 40, 0xFF00FF00);
        AjouteBande(s, bcLong, "q11", 0, 10, 0xFF00FF00);
        AjouteBande(s, bcLong, "q21.3", 10, 40, 0xFF000000, 100'000'001, 1'234'500'000);
        sch.Nom = "7";
        sch.Structure = &s;
        sch.Echelle = 1;
        Real l = 0, h = 0;
        sch.EvalueFixeTaille(l, h); // builds the bands in drawing order, as showing the drawing does
    }
    // The middle of the chromatid at Y units from the top of the bands.
    TFloatPoint Point(Real Y) const
    {
        return {7, static_cast<float>(HauteurTexte(sch.Nom, sch.FonteTitre) + 4 + Y)};
    }
};

} // namespace

TEST(DesignationIdeogramme, BandeBrasColorationEtEtendue)
{
    Chromosome7 c;
    const struct
    {
        Real y;
        const char *attendu;
    } cas[] = {
        {5, "Chromosome 7 : 7p14, hétérochromatine (gvar)"},
        {15, "Chromosome 7 : 7p13, stalk"},
        {25, "Chromosome 7 : 7p13, gneg, 0,0–2,3 Mb"},
        {35, "Chromosome 7 : 7p12, gpos"},
        {45, "Chromosome 7 : 7p11.2, gpos 50 %, 12,35–12,85 Mb"},
        {55, "Chromosome 7 : 7p11.1, centromère"},
        {65, "Chromosome 7 : 7q11, centromère"},
        {99, "Chromosome 7 : 7q21.3, gpos 100 %, 100,0–1\u202F234,5 Mb"},
        {-2, "Chromosome 7"}, // on the name
    };
    for (const auto &k : cas)
        EXPECT_EQ(c.sch.Designe(c.Point(k.y)), k.attendu) << k.y;
    // Right of the chromatid, nothing but the chromosome.
    EXPECT_EQ(c.sch.Designe({40, c.Point(5).Y}), "Chromosome 7");

    // Turned upside down, the satellite is at the bottom and the long arm's end at the top.
    c.sch.SetRotation(180);
    const float centre = c.sch.CentreY();
    EXPECT_EQ(c.sch.Designe({7, 2 * centre - c.Point(5).Y}), "Chromosome 7 : 7p14, hétérochromatine (gvar)");
    EXPECT_EQ(c.sch.Designe({7, 2 * centre - c.Point(99).Y}),
              "Chromosome 7 : 7q21.3, gpos 100 %, 100,0–1\u202F234,5 Mb");
}

TEST(DesignationCarte, LocusEtPositionEnCentimorgans)
{
    auto chromosome = test::ChromosomeAvecCarte("1", {{"D1Mit123", 19.66}, {"D1Mit5", 50}, {"D1Mit6", 50}});
    auto carte = TCarteChromosome::CreeAvec(test::Carte(*chromosome));
    Real l = 0, h = 300;
    carte->EvalueFixeTaille(l, h);
    carte->ClasseGenes();
    const auto yDe = [&](Real p) {
        return static_cast<float>(carte->HauteurTitre + std::lround((p - 19.66) * carte->Echelle));
    };
    const float axe = static_cast<float>(carte->LargeurLegendeG + carte->LgRep);
    EXPECT_EQ(carte->Designe({axe, yDe(19.66) + 1}), "D1Mit123 — 19,7 cM");
    // Two loci at one position are named together.
    EXPECT_EQ(carte->Designe({axe, yDe(50) - 2}), "D1Mit5, D1Mit6 — 50,0 cM");
    EXPECT_EQ(carte->Designe({axe, (yDe(19.66) + yDe(50)) / 2}), "");

    // Developed, each name on its own line names its locus.
    carte->TailleReduite = false;
    l = h = 0;
    carte->EvalueFixeTaille(l, h);
    const int hauteurNom = static_cast<int>(std::lround(HauteurTexte("Pp", carte->FonteMini)));
    std::vector<int> yPositions, nombres;
    for (std::size_t i = 0; i < 2; ++i) {
        yPositions.push_back(yDe(test::Carte(*chromosome)->ListePositions[i]));
        nombres.push_back(static_cast<int>(test::Carte(*chromosome)->ListeGenesParPosition[i].size()));
    }
    const int bas = carte->HauteurTitre + carte->HauteurDessin;
    const std::vector<int> centres = PlaceNoms(yPositions, nombres, carte->HauteurTitre, bas, hauteurNom);
    const float xNoms =
        static_cast<float>(carte->LargeurLegendeG + carte->LargeurDessin + carte->LgTrait + 3);
    EXPECT_EQ(carte->Designe({xNoms, static_cast<float>(centres[2])}), "D1Mit6 — 50,0 cM");
    EXPECT_EQ(carte->Designe({xNoms, static_cast<float>(centres[0])}), "D1Mit123 — 19,7 cM");
}

TEST(DesignationCarteGeo, EspeceEtNombreDIndividusDeLaMarque)
{
    TCarteGeo carte;
    QImage monde(3600, 1800, QImage::Format_ARGB32_Premultiplied);
    monde.fill(Qt::blue);
    carte.SetPlanisphere(std::make_shared<const QImage>(monde));
    Real l = 400, h = 200;
    carte.EvalueFixeTaille(l, h);
    TEspece chene;
    chene.Genre = "Quercus";
    chene.Espece = "rugosa";
    TEspece souris;
    souris.Genre = "Mus";
    souris.Espece = "musculus";
    carte.AjouteEspece(chene);
    carte.AjouteEspece(souris);
    const auto individu = [](const TEspece &e, Real lat, Real lon, std::int32_t nombre) {
        TIndividu i;
        i.Espece = e;
        i.Espece.Afficher = true;
        i.LocalisationGeo.Latitude = lat;
        i.LocalisationGeo.Longitude = lon;
        i.Nombre = nombre;
        return i;
    };
    TIndividu a = individu(chene, 20, -100, 3), b = individu(chene, 20, -100, 1),
              c = individu(souris, 20, -100, 1), d = individu(chene, 30, -90, 1);
    for (TIndividu *i : {&a, &b, &c, &d})
        carte.AjouteIndividu(i);
    for (TEspece &e : carte.MesEspeces)
        e.Afficher = true;
    carte.Recadrer();
    const FenetreCarteGeo f = carte.Fenetre(3600, 1800);
    const auto ecran = [&](Real lat, Real lon) {
        return TFloatPoint{
            static_cast<float>(std::lround((std::lround((180 + lon) * f.Kx) - f.X1) * f.Echelle)),
            static_cast<float>(std::lround((std::lround((90 - lat) * f.Ky) - f.Y1) * f.Echelle))};
    };
    EXPECT_EQ(carte.Designe(ecran(20, -100)), "Mus musculus : 1 individu ; Quercus rugosa : 4 individus");
    EXPECT_EQ(carte.Designe(ecran(30, -90)), "Quercus rugosa : 1 individu");
    const TFloatPoint loin = ecran(25, -95);
    EXPECT_EQ(carte.Designe(loin), "");
}
