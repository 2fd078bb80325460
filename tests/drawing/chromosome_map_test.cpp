#include "drawing/bitmap32.h"
#include "drawing/chromosome_map.h"
#include "drawing/colours.h"
#include "drawing/homologous_loci.h"
#include "drawing/parental_marks.h"
#include "drawing/shape_geometry.h"
#include "map_test_support.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace caryo;
using caryo::test::Carte;
using caryo::test::ChromosomeAvecCarte;

namespace {

// The colours as the direct method gives them: every locus of the position against every locus of the
// reference in order, the first homologous pair deciding.
std::vector<TColor32> CouleursDirectes(TDonneesCarte &Carte, TDonneesCarte &Reference,
                                       const std::vector<TColor32> &CouleursRef, int &Trouves)
{
    Carte.ClasseGenes();
    Reference.ClasseGenes();
    std::vector<TColor32> couleurs(static_cast<std::size_t>(Carte.NbPositions), Noir);
    Trouves = 0;
    for (int i = 0; i < Carte.NbPositions; ++i) {
        bool fini = false;
        for (auto *locus : Carte.ListeGenesParPosition[i]) {
            for (int k = 0; k < Reference.NbPositions && !fini; ++k)
                for (auto *autre : Reference.ListeGenesParPosition[k])
                    if (GeneHomologue(locus->Nom, autre->Nom, "-")) {
                        couleurs[i] = CouleursRef[k];
                        ++Trouves;
                        fini = true;
                        break;
                    }
            if (fini)
                break;
        }
    }
    return couleurs;
}

int Rouge(TColor32 c)
{
    return (c >> 16) & 0xFF;
}
int Vert(TColor32 c)
{
    return (c >> 8) & 0xFF;
}
int Bleu(TColor32 c)
{
    return c & 0xFF;
}

} // namespace

TEST(CouleursCarte, ArcEnCielEtCouleurUniforme)
{
    auto chromosome = ChromosomeAvecCarte("1", {{"a", 0}, {"b", 10}, {"c", 20}, {"d", 30}});
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    carte->CouleursParDefaut();
    // Hues 0, 1/4, 1/2 and 3/4 at saturation 1 and lightness 0.5 are, channel by channel in 0 … 255, red
    // (255, 0, 0), yellow-green (127.5, 255, 0), cyan (0, 255, 255) and violet (127.5, 0, 255): a half may
    // round either way, every other channel is exact; all opaque.
    const std::vector<std::array<double, 3>> attendues{
        {255, 0, 0}, {127.5, 255, 0}, {0, 255, 255}, {127.5, 0, 255}};
    ASSERT_EQ(carte->ListeCouleurs.size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        const TColor32 c = carte->ListeCouleurs[i];
        EXPECT_EQ(c >> 24, 0xFFu) << i;
        EXPECT_NEAR(Rouge(c), attendues[i][0], 0.5) << i;
        EXPECT_NEAR(Vert(c), attendues[i][1], 0.5) << i;
        EXPECT_NEAR(Bleu(c), attendues[i][2], 0.5) << i;
    }

    carte->ArcEnCiel = false;
    carte->CouleurRef = 0xFF123456;
    carte->CouleursParDefaut();
    EXPECT_EQ(carte->ListeCouleurs, std::vector<TColor32>(4, 0xFF123456));
    EXPECT_EQ(HSLtoRGB(1.0f / 3, 1, 0.5f), 0xFF00FF00u);
    EXPECT_EQ(HSLtoRGB(2.0f / 3, 1, 0.5f), 0xFF0000FFu);
}

TEST(CouleursCarte, ComparaisonSurLesRacinesHomologues)
{
    // The reference: positions 0, 10, 20, 30 coloured red, yellow-green, cyan, violet.
    auto ref = ChromosomeAvecCarte("R", {{"ADH-1", 0}, {"DPP", 10}, {"ADH-9", 20}, {"EVE-2", 30}, {"X", 30}});
    auto autre = ChromosomeAvecCarte("A", {
                                              {"ADH-2", 5},  // ADH: first reference position 0
                                              {"ZZZ", 6},    // nothing
                                              {"EVE", 7},    // EVE: position 30 (violet)
                                              {"adh", 8},    // case matters: nothing
                                              {"DPP -4", 9}, // trimmed stem DPP: position 10
                                              {"-1", 11},    // empty stem: nothing
                                              {"QQQ", 12},   // the first locus of the position has none,
                                              {"ADH-3", 12}, // the second decides
                                              {" X", 13},    // whole names are compared untrimmed
                                              {"X", 14},     // X at 30
                                              {"DPP-1", 15},
                                              {"W-1", 16},
                                          });
    auto carteRef = TCarteChromosome::CreeAvec(Carte(*ref));
    auto carte = TCarteChromosome::CreeAvec(Carte(*autre));
    carte->LaCarteComp = carteRef.get();
    EXPECT_EQ(carte->AjusterCouleursSur(), 6);
    EXPECT_TRUE(carte->CouleursComp);
    // Each found position takes the colour of its reference position: the reference's own default colours
    // (hue 0 red, 1/4 yellow-green, 3/4 violet).
    ASSERT_EQ(carteRef->ListeCouleurs.size(), 4u);
    const TColor32 r = carteRef->ListeCouleurs[0], j = carteRef->ListeCouleurs[1],
                   v = carteRef->ListeCouleurs[3];
    EXPECT_EQ(r, 0xFFFF0000u);
    EXPECT_TRUE(Vert(j) == 0xFF && Bleu(j) == 0 && std::abs(Rouge(j) - 127.5) < 1) << std::hex << j;
    EXPECT_TRUE(Vert(v) == 0 && Bleu(v) == 0xFF && std::abs(Rouge(v) - 127.5) < 1) << std::hex << v;
    EXPECT_EQ(carte->ListeCouleurs, (std::vector<TColor32>{r, Noir, v, Noir, j, Noir, r, Noir, v, j, Noir}));

    carte->EnCouleur = false;
    carte->CouleursComp = false;
    EXPECT_EQ(carte->AjusterCouleursSur(), 0);
    EXPECT_FALSE(carte->CouleursComp);
}

TEST(CouleursCarte, IndexDonneLeMemeResultatQueLaMethodeDirecte)
{
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> racine(0, 40), suffixe(0, 3), position(0, 60);
    const auto nom = [&] {
        const int s = suffixe(alea);
        return "G" + std::to_string(racine(alea)) + (s == 0 ? "" : s == 1 ? " -x" : "-" + std::to_string(s));
    };
    std::vector<std::pair<std::string, Real>> loci1, loci2;
    for (int i = 0; i < 150; ++i)
        loci1.emplace_back(nom(), position(alea));
    for (int i = 0; i < 120; ++i)
        loci2.emplace_back(nom(), position(alea));
    auto c1 = ChromosomeAvecCarte("1", loci1), c2 = ChromosomeAvecCarte("2", loci2);
    auto ref = TCarteChromosome::CreeAvec(Carte(*c1));
    auto carte = TCarteChromosome::CreeAvec(Carte(*c2));
    carte->LaCarteComp = ref.get();
    const int trouves = carte->AjusterCouleursSur();
    int attendus = 0;
    EXPECT_EQ(carte->ListeCouleurs, CouleursDirectes(*Carte(*c2), *Carte(*c1), ref->ListeCouleurs, attendus));
    EXPECT_EQ(trouves, attendus);
    EXPECT_GT(trouves, 10);
}

TEST(IndexHomologues, RacinesEtPremierePosition)
{
    struct Cas
    {
        const char *Nom;
        const char *Racine;
    } cas[] = {{"ADH-1", "ADH"}, {"ADH -1", "ADH"}, {" ADH", " ADH"}, {"-2", ""}, {"", ""}, {"A-B-C", "A"}};
    for (const Cas &c : cas)
        EXPECT_EQ(RacineGene(c.Nom, "-"), c.Racine) << c.Nom;

    auto ref = ChromosomeAvecCarte("R", {{"B-2", 9}, {"A-1", 5}, {"B", 1}, {"-1", 0}});
    IndexHomologues index(*Carte(*ref));
    EXPECT_EQ(index.PremierePosition("B-7"), 1); // positions 0, 1, 5, 9: B at 1 comes before B-2 at 9
    ASSERT_EQ(index.Homologues("B").size(), 2u);
    EXPECT_EQ(index.Homologues("B")[0].Position, 1);
    EXPECT_EQ(index.Homologues("B")[1].Position, 3);
    EXPECT_EQ(index.Homologues("B-5")[1].Locus->Nom, "B-2");
    EXPECT_EQ(index.PremierePosition("A"), 2);
    EXPECT_EQ(index.PremierePosition("-1"), -1);
    EXPECT_EQ(index.PremierePosition("C"), -1);
}

TEST(TailleCarte, ReduiteEtDeveloppee)
{
    auto chromosome = ChromosomeAvecCarte("1", {{"a", 0}, {"b", 1}, {"c", 50}});
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    EXPECT_EQ(carte->HauteurDessin, 150); // 3 pixels per unit at creation
    EXPECT_EQ(carte->Sorte, sdCarteChromosome);

    Real l = 0, h = 300;
    carte->EvalueFixeTaille(l, h);
    const int bande = static_cast<int>(std::nearbyint(HauteurTexte("Pp", carte->FonteTitre))) + 6;
    EXPECT_EQ(carte->HauteurTitre, bande);
    EXPECT_EQ(l, 27); // three times the 9-pixel axis column
    EXPECT_EQ(h, 300);
    EXPECT_EQ(carte->HauteurDessin, 300 - 2 * bande);
    EXPECT_DOUBLE_EQ(carte->Echelle, (300.0 - 2 * bande) / 50);
    EXPECT_FALSE(carte->AfficherNoms);
    EXPECT_EQ(carte->GetLargeur(), 27);

    carte->TailleReduite = false;
    l = h = 0;
    carte->EvalueFixeTaille(l, h);
    EXPECT_TRUE(carte->AfficherNoms);
    EXPECT_GE(carte->HauteurDessin, 100); // the closest positions 1 apart stay 2 pixels apart over 50 units
    EXPECT_EQ(h, carte->HauteurDessin + 2 * bande);
    EXPECT_EQ(carte->LargeurLegendeD,
              30 + static_cast<int>(std::nearbyint(LongueurTexte("a", carte->FonteMini))));
    EXPECT_EQ(l, 9 + carte->LargeurLegendeD);

    // Many names at few positions: room for one and a half lines per name.
    std::vector<std::pair<std::string, Real>> loci;
    for (int i = 0; i < 40; ++i)
        loci.emplace_back("locus" + std::to_string(i), i % 2 == 0 ? 0 : 100);
    auto serre = ChromosomeAvecCarte("2", loci);
    auto carte2 = TCarteChromosome::CreeAvec(Carte(*serre));
    carte2->TailleReduite = false;
    l = h = 0;
    carte2->EvalueFixeTaille(l, h);
    EXPECT_EQ(carte2->HauteurDessin,
              static_cast<int>(std::nearbyint(40 * (HauteurTexte("Pp", carte2->FonteMini) + 3) * 1.5)));
}

TEST(TailleCarte, LargeurHauteurEtCarteVide)
{
    TCarteChromosome carte;
    carte.SetHauteur(10);
    EXPECT_EQ(carte.GetHauteur(), 30);
    carte.SetHauteur(250);
    EXPECT_EQ(carte.GetHauteur(), 250);

    // Widening grows the names column by the difference.
    Real l = 0, h = 200;
    carte.EvalueFixeTaille(l, h);
    EXPECT_EQ(carte.Taille, 10); // no map: the scale stays defined
    carte.SetLargeur(40);
    EXPECT_EQ(carte.GetLargeur(), 40);
    EXPECT_EQ(carte.LargeurLegendeD, 13);
    // A width that cannot hold the columns falls back to the columns.
    carte.SetLargeur(3);
    EXPECT_EQ(carte.GetLargeur(), 9 + 13);
}

TEST(PlacementNoms, PetiteCarte)
{
    // Positions at 10, 12, 60 and 100 on an axis from 0 to 100, names 10 pixels high; position 12 has two
    // names.
    const std::vector<int> centres = PlaceNoms({10, 12, 60, 100}, {1, 2, 1, 1}, 0, 100, 10);
    // First name at the top of the axis; then 3 pixels below the previous name unless there is room to
    // come down to the position; the last name as low as the names left allow.
    ASSERT_EQ(centres.size(), 5u);
    EXPECT_EQ(centres[0], 0);
    EXPECT_EQ(centres[1], 13); // 3 below the previous name, which already reaches below the position
    EXPECT_EQ(centres[2], 23); // the second name of the same position, one name lower
    EXPECT_EQ(centres[3], 60); // room enough: comes down to its position
    EXPECT_EQ(centres[4], 98); // the last: bottom − 10 × 1 + 3 + 5

    // Names that crowd the bottom are pushed up so that those after them still fit above the end.
    const std::vector<int> serres = PlaceNoms({0, 95, 96, 97, 100}, {1, 1, 1, 1, 1}, 0, 100, 10);
    EXPECT_EQ(serres, (std::vector<int>{0, 59, 72, 85, 98}));
}

namespace {

// Paints the map alone on a white bitmap at (10, 10), after a reduced size evaluation at the given height.
void Peins(TCarteChromosome &Carte, TBitmap32 &Bitmap, Real Hauteur = 200)
{
    Real l = 0, h = Hauteur;
    Carte.EvalueFixeTaille(l, h);
    Bitmap.SetSize(200, static_cast<int>(Hauteur) + 60);
    Bitmap.Clear(Blanc);
    Carte.Dessines(Bitmap, {10, 10});
}

bool ContientTexte(const TBitmap32 &Bitmap, int X1, int Y1, int X2, int Y2, bool (*Critere)(TColor32))
{
    for (int y = Y1; y < Y2; ++y)
        for (int x = X1; x < X2; ++x)
            if (Critere(Bitmap.Pixel(x, y)))
                return true;
    return false;
}

} // namespace

TEST(DessinCarte, AxeTraitsEtSegmentsColores)
{
    auto ref = ChromosomeAvecCarte("R", {{"A", 0}, {"B", 100}});
    auto chromosome = ChromosomeAvecCarte("1", {{"A-1", 0}, {"Z", 50}, {"B-1", 100}});
    auto carteRef = TCarteChromosome::CreeAvec(Carte(*ref));
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    carte->LaCarteComp = carteRef.get();
    carte->CouleursComp = true;
    TBitmap32 bitmap;
    Peins(*carte, bitmap);
    const int y0 = 10 + carte->HauteurTitre;
    const int bas = y0 + carte->HauteurDessin;
    const int yMilieu = y0 + static_cast<int>(std::nearbyint(50 * carte->Echelle));
    // The axis is three pixels wide, 4 pixels right of the column's left edge.
    EXPECT_EQ(bitmap.Pixel(13, y0 + 10), bitmap.Pixel(14, y0 + 10));
    EXPECT_NE(bitmap.Pixel(14, y0 + 10), Blanc);
    EXPECT_EQ(bitmap.Pixel(12, y0 + 10), Blanc);
    EXPECT_EQ(bitmap.Pixel(16, y0 + 10), Blanc);
    // Position 50 found no homologue: black tick, and the axis above it keeps its black.
    EXPECT_EQ(bitmap.Pixel(10, yMilieu), Noir);
    EXPECT_EQ(bitmap.Pixel(19, yMilieu), Noir);
    EXPECT_EQ(bitmap.Pixel(14, yMilieu - 3), Noir);
    // Position 100 copied the reference's second colour (cyan after red, two positions): coloured tick and
    // coloured axis from the position above.
    EXPECT_EQ(carte->ListeCouleurs.back(), 0xFF00FFFFu);
    EXPECT_EQ(bitmap.Pixel(10, bas), 0xFF00FFFFu);
    EXPECT_EQ(bitmap.Pixel(14, bas - 3), 0xFF00FFFFu);
    EXPECT_EQ(bitmap.Pixel(14, yMilieu + 3), 0xFF00FFFFu);
}

TEST(DessinCarte, LigneInformationsEnComparaison)
{
    std::vector<std::pair<std::string, Real>> lociRef, loci;
    for (int i = 0; i < 12; ++i) {
        lociRef.emplace_back("M" + std::to_string(i) + "-r", i * 10);
        loci.emplace_back((i < 7 ? "M" : "N") + std::to_string(i) + "-a", i * 5);
    }
    auto ref = ChromosomeAvecCarte("R", lociRef);
    auto chromosome = ChromosomeAvecCarte("1", loci);
    auto carteRef = TCarteChromosome::CreeAvec(Carte(*ref));
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    carte->LaCarteComp = carteRef.get();
    carte->CouleursComp = true;
    TBitmap32 bitmap;
    Peins(*carte, bitmap);
    const int bas = 10 + carte->HauteurTitre + carte->HauteurDessin;

    // The same text written alone where the information line goes.
    TBitmap32 attendu(200, 260);
    attendu.Clear(Blanc);
    attendu.Font = carte->FonteTitre;
    attendu.Textout(10, bas + 4, "7/12");
    for (int y = bas + 4; y < bas + 4 + carte->HauteurInfos - 6; ++y)
        for (int x = 10; x < 60; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), attendu.Pixel(x, y)) << x << "," << y;

    // A reference map: red title and its own default colours, even when asked to compare.
    carteRef->CarteRef = true;
    carteRef->CouleursComp = true;
    carteRef->LaCarteComp = carte.get();
    Peins(*carteRef, bitmap);
    EXPECT_FALSE(carteRef->CouleursComp);
    EXPECT_EQ(carteRef->ListeCouleurs.front(), 0xFFFF0000u);
    EXPECT_TRUE(ContientTexte(bitmap, 10, 10, 40, 10 + carteRef->HauteurTitre,
                              [](TColor32 c) { return Rouge(c) > 200 && Vert(c) < 120 && Bleu(c) < 120; }));
}

TEST(DessinCarte, CopieGardeSesCouleurs)
{
    auto ref = ChromosomeAvecCarte("R", {{"A", 0}, {"B", 10}, {"C", 20}});
    auto chromosome = ChromosomeAvecCarte("1", {{"C-1", 0}, {"A-2", 30}});
    auto carteRef = TCarteChromosome::CreeAvec(Carte(*ref));
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    carte->Chromosome = chromosome.get();
    carte->LaCarteComp = carteRef.get();
    carte->CouleursComp = true;
    carte->Nom = "Chromosome 1";
    TBitmap32 bitmap;
    Peins(*carte, bitmap);
    const std::vector<TColor32> couleurs = carte->ListeCouleurs;
    EXPECT_EQ(couleurs, (std::vector<TColor32>{0xFF0000FF, 0xFFFF0000}));

    std::unique_ptr<TObjKyx> objet = carte->Copie();
    auto *copie = dynamic_cast<TCarteChromosome *>(objet.get());
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(copie->ConserverLesCouleurs);
    EXPECT_FALSE(copie->CouleursComp);
    EXPECT_EQ(copie->Nom, "Chromosome 1");
    EXPECT_EQ(copie->Chromosome, chromosome.get());
    EXPECT_EQ(copie->GetLargeur(), carte->GetLargeur());
    EXPECT_EQ(copie->HauteurDessin, carte->HauteurDessin);
    // The reference changes its colours; the copy paints with those it was given.
    carteRef->ArcEnCiel = false;
    carteRef->CouleurRef = 0xFF00FF00;
    copie->Dessines(bitmap, {10, 10});
    EXPECT_EQ(copie->ListeCouleurs, couleurs);
    EXPECT_FALSE(ContientTexte(bitmap, 10, 10, 60, 10 + copie->HauteurTitre,
                               [](TColor32 c) { return Rouge(c) > 200 && Vert(c) < 120; }));
}

TEST(DessinCarte, CentromereEtCarteSansPositions)
{
    auto chromosome = ChromosomeAvecCarte("1", {{"a", -20}, {" centromere ", 0}, {"b", 30}});
    auto carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    TBitmap32 bitmap;
    Peins(*carte, bitmap);
    const int yc = 10 + carte->HauteurTitre + static_cast<int>(std::nearbyint(20 * carte->Echelle));
    // A ring about the axis: its inside is transparent over the black axis, its sides are black, and no
    // tick is drawn at the centromere.
    EXPECT_EQ(bitmap.Pixel(14 - 4, yc), Noir);
    EXPECT_EQ(bitmap.Pixel(19, yc), Blanc);

    TDonneesCarte vide;
    vide.Debut = 0;
    vide.Fin = 5;
    TCarteChromosome sansLoci;
    sansLoci.Donnees = &vide;
    sansLoci.Nom = "V";
    Peins(sansLoci, bitmap);
    EXPECT_EQ(sansLoci.NbPositions, 0);
    EXPECT_EQ(sansLoci.Taille, 10);
    EXPECT_EQ(bitmap.Pixel(14, 10 + sansLoci.HauteurTitre + 1), Noir);
}

namespace {

// A recombinant chromatid's map: loci A to E at 0, 10, 20, 30 and 40, the father's stretch to 25, the
// mother's below.
struct CarteRecombinee
{
    std::unique_ptr<TChromosome> chromosome =
        ChromosomeAvecCarte("7", {{"A", 0}, {"B", 10}, {"C", 20}, {"D", 30}, {"E", 40}});
    std::unique_ptr<TCarteChromosome> carte;

    CarteRecombinee()
    {
        Carte(*chromosome)->Origines = {{0, 'a'}, {25, 'b'}};
        carte = TCarteChromosome::CreeAvec(Carte(*chromosome));
    }
    int Y(Real Position) const
    {
        return 10 + carte->HauteurTitre + static_cast<int>(std::nearbyint(Position * carte->Echelle));
    }
};

} // namespace

TEST(CarteRecombinee, ChaquePositionPrendLaCouleurDuMembreDeSonTroncon)
{
    CarteRecombinee r;
    EXPECT_TRUE(r.carte->AvecOrigines());
    TBitmap32 bitmap;
    Peins(*r.carte, bitmap);
    // The ticks: blue in the father's stretch, vermillion in the mother's.
    for (Real p : {0.0, 10.0, 20.0})
        EXPECT_EQ(bitmap.Pixel(10, r.Y(p)), BleuPaternel) << p;
    for (Real p : {30.0, 40.0})
        EXPECT_EQ(bitmap.Pixel(10, r.Y(p)), VermillonMaternel) << p;
    // The axis solid blue along the father's stretch, vermillion dashes over black along the mother's.
    for (int y = r.Y(1); y < r.Y(24); ++y)
        ASSERT_EQ(bitmap.Pixel(14, y), BleuPaternel) << y;
    std::set<TColor32> couleurs;
    for (int y = r.Y(26); y < r.Y(39); ++y)
        couleurs.insert(bitmap.Pixel(14, y));
    EXPECT_EQ(couleurs, (std::set<TColor32>{VermillonMaternel, Noir}));

    // The key under the axis: the father's dot, then below it the mother's ring, each before its words.
    const int bas = r.Y(40);
    std::vector<int> bleus, vermillons;
    for (int y = bas + 1; y < bitmap.Height(); ++y) {
        if (bitmap.Pixel(14, y) == BleuPaternel)
            bleus.push_back(y);
        if (bitmap.Pixel(14, y) == VermillonMaternel)
            vermillons.push_back(y);
    }
    ASSERT_FALSE(bleus.empty());
    ASSERT_FALSE(vermillons.empty());
    EXPECT_EQ(bleus.back() - bleus.front() + 1, static_cast<int>(bleus.size())); // a dot: solid
    EXPECT_GT(vermillons.front(), bleus.back());
    EXPECT_EQ(bitmap.Pixel(14, (vermillons.front() + vermillons.back()) / 2), Blanc); // a ring: hollow
    EXPECT_TRUE(ContientTexte(bitmap, 22, bas + 4, 80, vermillons.back() + 2,
                              [](TColor32 c) { return Rouge(c) < 100; }));
}

TEST(CarteRecombinee, LaCleAgranditLaCarteSeuleDesCartesRecombinees)
{
    CarteRecombinee r, ordinaire;
    Carte(*ordinaire.chromosome)->Origines.clear();
    EXPECT_FALSE(ordinaire.carte->AvecOrigines());
    Real l = 0, h = 300, lo = 0, ho = 300;
    r.carte->EvalueFixeTaille(l, h);
    ordinaire.carte->EvalueFixeTaille(lo, ho);
    EXPECT_EQ(lo, 27);
    EXPECT_GT(l, lo);
    EXPECT_GE(l, LongueurTexte("maternel (b)", r.carte->FonteMini) + DiametreMarque);
    // The same height, the drawing shorter by the key's two lines.
    EXPECT_EQ(h, ho);
    EXPECT_GE(r.carte->HauteurInfos - ordinaire.carte->HauteurInfos, 2 * DiametreMarque);
    EXPECT_EQ(r.carte->HauteurDessin + r.carte->HauteurInfos,
              ordinaire.carte->HauteurDessin + ordinaire.carte->HauteurInfos);
}

TEST(CarteRecombinee, LesNomsPortentLaCouleurEtLaMarqueDeLeurMembre)
{
    CarteRecombinee r;
    r.carte->TailleReduite = false;
    Real l = 0, h = 0;
    r.carte->EvalueFixeTaille(l, h);
    TBitmap32 bitmap(300, static_cast<int>(h) + 40);
    bitmap.Clear(Blanc);
    r.carte->Dessines(bitmap, {10, 10});
    const int xt = 10 + r.carte->LargeurDessin + r.carte->LgTrait;
    const int hNom = static_cast<int>(std::nearbyint(HauteurTexte("Pp", r.carte->FonteMini)));
    // Each name alone on its line here: its letters in its member's colour, its mark just before it.
    std::vector<int> yPositions, nombres;
    for (Real p : {0.0, 10.0, 20.0, 30.0, 40.0}) {
        yPositions.push_back(r.Y(p));
        nombres.push_back(1);
    }
    const std::vector<int> centres = PlaceNoms(yPositions, nombres, r.Y(0), r.Y(40), hNom);
    bool (*bleu)(TColor32) = [](TColor32 c) { return Bleu(c) > Rouge(c) + 60; };
    bool (*vermillon)(TColor32) = [](TColor32 c) { return Rouge(c) > Bleu(c) + 60; };
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE(i);
        const bool pere = i < 3;
        const int yt = centres[i];
        EXPECT_TRUE(
            ContientTexte(bitmap, xt, yt - hNom / 2, xt + 20, yt + hNom / 2, pere ? bleu : vermillon));
        EXPECT_FALSE(
            ContientTexte(bitmap, xt, yt - hNom / 2, xt + 20, yt + hNom / 2, pere ? vermillon : bleu));
        const int xm = xt - 2 - 5; // the mark's middle
        EXPECT_EQ(bitmap.Pixel(xm, yt), pere ? BleuPaternel : Blanc);
        EXPECT_EQ(bitmap.Pixel(xm - 3, yt), pere ? BleuPaternel : VermillonMaternel);
    }
}

TEST(CarteRecombinee, LePointeurNommeLeMembreDeLaPosition)
{
    CarteRecombinee r;
    Real l = 0, h = 300;
    r.carte->EvalueFixeTaille(l, h);
    const auto y = [&](Real p) { return static_cast<float>(r.Y(p) - 10); };
    EXPECT_EQ(r.carte->Designe({4, y(10)}), "B — 10,0 cM, segment de l'homologue paternel (a)");
    EXPECT_EQ(r.carte->Designe({4, y(30)}), "D — 30,0 cM, segment de l'homologue maternel (b)");
    Carte(*r.chromosome)->Origines.clear();
    EXPECT_EQ(r.carte->Designe({4, y(30)}), "D — 30,0 cM");
}
