/*
 * Checks how a karyotype's ideogram orders, sizes, places and paints its chromosomes, and how it
 * takes chromosomes in and lets them go. Tests build a small karyotype with the Caryo helper, then
 * wrap it with CreeAvec or fill a bare TSchCaryotype through AjouteChromosome. SetClasses changes
 * the display order, RepartitDimensionsChromosomes sets scales and positions, and EvalueFixeTaille
 * gives the size of the bitmap that Dessines paints. Ideograms point into the karyotype's
 * chromosomes, so the helper is declared before them and outlives them.
 */
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace caryo;

namespace {

// A karyotype whose chromosomes have one structure (a short and a long arm, one band each) of a given size.
struct Caryo
{
    // Holds bare pointers; the vector below owns the chromosomes, so one taken out of the
    // karyotype stays alive until the helper goes.
    TCaryotype k;
    std::vector<std::unique_ptr<TChromosome>> chromosomes;

    // Sizes grow by one along the list, 50, 51, 52 and so on, so the last name given has the
    // longest chromosome.
    explicit Caryo(const std::vector<std::string> &noms, Real taille = 50)
    {
        for (std::size_t i = 0; i < noms.size(); ++i)
            Ajoute(noms[i], taille + static_cast<Real>(i));
    }
    // Adds a chromosome of two equal arms, each covered by one band, and returns a pointer the
    // helper still owns.
    TChromosome *Ajoute(const std::string &nom, Real taille)
    {
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        TStructureChromosome *s = c->NouvelleStructure();
        s->Chromosome = c.get();
        s->TaillesBras = {0, 0, taille / 2, taille / 2};
        s->Taille = taille;
        TBandeChrom b;
        b.Numero1 = 1;
        b.Fin = taille / 2;
        // The painting test counts pixels of exactly this grey.
        b.Couleur = 0xFF808080;
        s->AjouteBande(bcCourt, b);
        s->AjouteBande(bcLong, b);
        // The bare pointer has to be taken before the move below, which leaves c empty; the return
        // value is read back from the list for the same reason.
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
        return k.ListeChromosomes.back();
    }
};

// Reads the display list, which follows the order on screen, not the order in which the ideograms
// were created.
std::vector<std::string> NomsAffiches(const TSchCaryotype &sch)
{
    std::vector<std::string> noms;
    for (const TSchChromosome *s : sch.ListeAffichage())
        noms.push_back(s->Nom);
    return noms;
}

} // namespace

TEST(KaryotypeIdeogram, CreationSettings)
{
    Caryo c({"1", "2"});
    c.k.Nom = "caryotype";
    const auto sch = TSchCaryotype::CreeAvec(&c.k);
    EXPECT_EQ(sch->Sorte, sdSchCaryotype);
    EXPECT_EQ(sch->Nom, "caryotype");
    EXPECT_EQ(sch->GetLargeur(), 200);
    EXPECT_EQ(sch->EspaceChroms(), 5);
    EXPECT_EQ(sch->MargeGauche(), 10);
    EXPECT_EQ(sch->LargeurChromatide, 15);
    EXPECT_FALSE(sch->Classes());
    EXPECT_TRUE(sch->AInitialiser());
    ASSERT_EQ(sch->NombreChromosomes(), 2);
    EXPECT_EQ(sch->ListeSchemasChromosomes()[1]->Nom, "2");
    EXPECT_EQ(sch->ListeSchemasChromosomes()[1]->Chromosome, c.k.ListeChromosomes[1]);
    EXPECT_EQ(sch->NumerosStruct, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(sch->Copie(), nullptr);
}

// With n names, a number is its own key, and other names start from n + 1. For n = 7 the first X
// gets 8 + 0.1, the second 8 + 0.2, and Y 8 + 0.9 + 0.01; Z and W follow the same pattern. A
// character after the number adds its code in thousandths, so "1a" gives 1 + 0.097. A lower-case
// "x" is no sex chromosome and gets the plain n + 1.
TEST(KaryotypeIdeogram, ClassificationKeys)
{
    struct Cas
    {
        std::vector<std::string> noms;
        std::vector<Real> cles;
    };
    const std::vector<Cas> cas{
        {{"2", "3", "1", "X", "Y", "1a", "X"}, {2, 3, 1, 8.1, 8.91, 1.097, 8.2}},
        {{"1", "2", "3", "4", "5", "10", "X"}, {1, 2, 3, 4, 5, 10, 8.1}},
        {{"Z", "W", "Z", "B"}, {5.1, 5.91, 5.2, 5}},
        {{"12ab", "", "x", "1-", "chrX"}, {12.097, 6, 6, 1.045, 6.104}},
    };
    for (const Cas &c : cas) {
        // The counters carry over from one call to the next within a case, which is how a second X
        // gets a higher key than the first; each case starts again from zero.
        std::int32_t nx = 0, ny = 0;
        const auto n = static_cast<std::int32_t>(c.noms.size());
        for (std::size_t i = 0; i < c.noms.size(); ++i)
            EXPECT_NEAR(TSchCaryotype::CleClassement(c.noms[i], n, nx, ny), c.cles[i], 1e-9) << c.noms[i];
    }
}

// In the second case CleClassement with the plain count of 7 gives 8.1 to X and 10 to "10", which
// would put X first. The order expected here therefore needs a base above the highest number
// present.
TEST(KaryotypeIdeogram, ClassifiedOrders)
{
    struct Cas
    {
        std::vector<std::string> noms, ordre;
    };
    const std::vector<Cas> cas{
        {{"2", "3", "1", "X", "Y", "1a", "X"}, {"1", "1a", "2", "3", "X", "X", "Y"}},
        // numbers past the count of drawings still come before the sex chromosomes
        {{"X", "10", "1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5", "10", "X"}},
        {{"Y", "X", "B", "31", "2", "1"}, {"1", "2", "31", "B", "X", "Y"}},
        {{"W", "Z", "2", "1", "Z"}, {"1", "2", "Z", "Z", "W"}},
    };
    for (const Cas &c : cas) {
        Caryo k(c.noms);
        auto sch = TSchCaryotype::CreeAvec(&k.k);
        // Classifying reorders the display at once, with no sizing before it.
        sch->SetClasses(true);
        EXPECT_EQ(NomsAffiches(*sch), c.ordre);
    }
}

// A name with two chromosomes goes by the first one: der(14;21) follows the 14s, and dic(9;20)
// takes the place of a 9, ahead of the 20.
TEST(KaryotypeIdeogram, ARearrangedChromosomeStandsAfterTheNormalHomologuesOfItsPair)
{
    struct Cas
    {
        std::vector<std::string> noms, ordre;
    };
    const std::vector<Cas> cas{
        // 47,X,i(X),der(14;21)(q10;q10),der(22)t(9;22)(q34;q11.2),+21,+mar, in part
        {{"mar", "i(X)", "22", "der(14;21)", "X", "21", "14", "der(22)", "1", "21", "1", "14"},
         {"1", "1", "14", "14", "der(14;21)", "21", "21", "22", "der(22)", "X", "i(X)", "mar"}},
        // the rearranged X counted after every X, before the Y, whichever comes first; uncertain changes
        {{"i(X)", "X", "Y", "X", "2", "?del(2)", "2"}, {"2", "2", "?del(2)", "X", "X", "i(X)", "Y"}},
        // a pair without a normal homologue left: where that homologue would stand; markers last, in order
        {{"mar", "X", "r(3)", "1", "?mar", "dic(9;20)", "20"},
         {"1", "r(3)", "dic(9;20)", "20", "X", "mar", "?mar"}},
        // numbers past the count of drawings, and a rearranged one among them
        {{"X", "der(10)", "10", "1", "2"}, {"1", "2", "10", "der(10)", "X"}},
    };
    for (const Cas &c : cas) {
        Caryo k(c.noms);
        auto sch = TSchCaryotype::CreeAvec(&k.k);
        sch->SetClasses(true);
        EXPECT_EQ(NomsAffiches(*sch), c.ordre);
    }
}

TEST(KaryotypeIdeogram, NormalNamesKeepTheirKeysAmongRearrangedOnes)
{
    const std::vector<std::string> noms{"i(X)", "X", "2", "der(2)", "Y", "mar", "1a", "X", "r(Y)", "1"};
    const std::vector<Real> cles = TSchCaryotype::ClesClassement(noms, 10);
    ASSERT_EQ(cles.size(), noms.size());
    // The normal names alone, in their order, keyed one by one as a karyotype of no change keys them.
    std::int32_t nx = 0, ny = 0;
    // A name equal to its own pair is a normal one. Only these calls advance the counters, so
    // i(X), although listed first, must not use up the first X's key.
    for (std::size_t i = 0; i < noms.size(); ++i)
        if (PaireDuChromosome(noms[i]) == noms[i]) {
            EXPECT_EQ(cles[i], TSchCaryotype::CleClassement(noms[i], 10, nx, ny)) << noms[i];
        }
    // Each rearranged one just after the last of its pair, before anything else.
    const auto cle = [&](const char *nom) {
        // Finds the first drawing of that name, so cle("X") is the first X at 11.1; the second, at
        // 11.2, has to be written out below. The name must be in the list, or the index runs past
        // the keys.
        return cles[static_cast<std::size_t>(std::find(noms.begin(), noms.end(), nom) - noms.begin())];
    };
    EXPECT_GT(cle("der(2)"), cle("2"));
    EXPECT_LT(cle("der(2)"), cle("X"));
    EXPECT_GT(cle("i(X)"), 11.2); // the second X
    EXPECT_LT(cle("i(X)"), cle("Y"));
    EXPECT_GT(cle("r(Y)"), cle("Y"));
    EXPECT_GT(cle("mar"), cle("r(Y)"));
}

// Sizing before any classification may leave any order on screen, so the names are sorted before
// they are compared.
TEST(KaryotypeIdeogram, ShuffledOrderIsAPermutationAndClassifyingBackStays)
{
    Caryo c({"1", "2", "3", "4", "5", "6", "7", "8"});
    auto sch = TSchCaryotype::CreeAvec(&c.k);
    sch->HauteurMaxChromatide = 100;
    sch->RepartitDimensionsChromosomes();
    std::vector<std::string> noms = NomsAffiches(*sch);
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    sch->SetClasses(true);
    const std::vector<std::string> classe{"1", "2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(NomsAffiches(*sch), classe);
    sch->SetClasses(false); // keeps the classified order on screen
    EXPECT_EQ(NomsAffiches(*sch), classe);
    sch->RepartitDimensionsChromosomes(); // only resizes
    EXPECT_EQ(NomsAffiches(*sch), classe);
}

TEST(KaryotypeIdeogram, AddingChromosomesAndTheirStructures)
{
    Caryo c({"1"});
    TChromosome *deux = c.Ajoute("2", 30);
    deux->NouvelleStructure()->Chromosome = deux; // a second structure
    TSchCaryotype sch;
    // The chromosome has structures 0 and 1; asking for 3 falls back to the last, and the number
    // stored is the 1 really used.
    sch.AjouteChromosome(deux, 3);
    ASSERT_EQ(sch.NombreChromosomes(), 1);
    EXPECT_EQ(sch.ListeSchemasChromosomes()[0]->Structure, deux->ListeStructures[1].get());
    EXPECT_EQ(sch.ListeSchemasChromosomes()[0]->NumeroStructure, 1);
    EXPECT_EQ(sch.NumerosStruct, (std::vector<std::int32_t>{1}));
    // A chromosome with no structure, like a null one, adds nothing and leaves the count at 1.
    TChromosome sansStructure;
    sch.AjouteChromosome(&sansStructure, 0);
    sch.AjouteChromosome(nullptr, 0);
    EXPECT_EQ(sch.NombreChromosomes(), 1);
    EXPECT_EQ(sch.LeChromosome(-1), nullptr);
    EXPECT_EQ(sch.LeChromosome(1), nullptr);
    EXPECT_EQ(sch.LeChromosome(0), sch.ListeSchemasChromosomes()[0].get());
    EXPECT_EQ(sch.LeChromosomeNomme("2"), deux);
    // The search covers the chromosomes added to this ideogram, not the karyotype: "1" exists in
    // c.k but was not added.
    EXPECT_EQ(sch.LeChromosomeNomme("1"), nullptr);
}

TEST(KaryotypeIdeogram, SizingGivesTheLongestTheMaximumLength)
{
    Caryo c({"1", "2"});
    c.k.ListeChromosomes[0]->ListeStructures[0]->Taille = 200;
    c.k.ListeChromosomes[1]->ListeStructures[0]->Taille = 50;
    auto sch = TSchCaryotype::CreeAvec(&c.k);
    sch->DeuxChromatides = true;
    // With a width of 0, sizing picks one itself, here 10.
    sch->LargeurChromatide = 0;
    sch->HauteurMaxChromatide = 400;
    sch->RepartitDimensionsChromosomes();
    EXPECT_EQ(sch->LargeurChromatide, 10);
    const auto &s = sch->ListeSchemasChromosomes();
    EXPECT_EQ(s[0]->LargeurChromatide(), 10);
    EXPECT_TRUE(s[0]->DeuxChromatides());
    // Two chromatids of 10, plus 3 pixels.
    EXPECT_EQ(s[0]->GetLargeur(), 23);
    // The longest, 200, must fill 400 pixels, hence a scale of 2; the other then measures 50 * 2 =
    // 100.
    EXPECT_DOUBLE_EQ(s[0]->Echelle, 2);
    EXPECT_EQ(s[0]->GetHauteur(), 400);
    EXPECT_EQ(s[1]->GetHauteur(), 100);
    // one row of equal slots from the first ideogram's width
    ASSERT_EQ(sch->Positions().size(), 2u);
    EXPECT_EQ(sch->Positions()[0], (TFloatPoint{10, 10}));
    // Left margin, slot and gap: 10 + 23 + 5 = 38.
    EXPECT_EQ(sch->Positions()[1], (TFloatPoint{10 + 23 + 5, 10}));
    EXPECT_FALSE(sch->AInitialiser());
}

// With a longest size of zero there is nothing to divide the maximum height by, so the scale set
// beforehand must survive. An empty karyotype measures its margins alone, 10 + 10 each way.
TEST(KaryotypeIdeogram, AllSizesZeroKeepTheScale)
{
    Caryo c({"1"}, 0);
    auto sch = TSchCaryotype::CreeAvec(&c.k);
    sch->HauteurMaxChromatide = 400;
    sch->ListeSchemasChromosomes()[0]->Echelle = 3;
    sch->RepartitDimensionsChromosomes();
    EXPECT_EQ(sch->ListeSchemasChromosomes()[0]->Echelle, 3);
    TSchCaryotype vide;
    vide.RepartitDimensionsChromosomes();
    Real lg = 0, ht = 0;
    vide.EvalueFixeTaille(lg, ht);
    EXPECT_EQ(lg, 20);
    EXPECT_EQ(ht, 20);
}

TEST(KaryotypeIdeogram, RemovingFallsBackToTheKaryotypeOrder)
{
    Caryo c({"3", "1", "2", "X"});
    auto sch = TSchCaryotype::CreeAvec(&c.k);
    sch->SetClasses(true);
    EXPECT_EQ(NomsAffiches(*sch), (std::vector<std::string>{"1", "2", "3", "X"}));
    // The index follows the classified display, where "1" is first, although it is second in the
    // karyotype. Removal takes it out of the karyotype too and drops the classified order.
    sch->RetireChromosome(sch->LeChromosome(0)); // the "1"
    EXPECT_EQ(NomsAffiches(*sch), (std::vector<std::string>{"3", "2", "X"}));
    ASSERT_EQ(c.k.ListeChromosomes.size(), 3u);
    EXPECT_EQ(c.k.ListeChromosomes[1]->Nom, "2");
    // An ideogram that does not belong to the karyotype is ignored.
    TSchChromosome etranger;
    sch->RetireChromosome(&etranger);
    EXPECT_EQ(sch->NombreChromosomes(), 3);
}

TEST(KaryotypeIdeogram, SizeAndPaintingFollowThePositions)
{
    Caryo c({"1", "2", "3"}, 60);
    auto sch = TSchCaryotype::CreeAvec(&c.k);
    sch->HauteurMaxChromatide = 100;
    // Classified, the longest chromosome, "3", is also the last shown, so one ideogram gives both
    // the right edge and the height.
    sch->SetClasses(true);
    sch->RepartitDimensionsChromosomes();
    for (const auto &s : sch->ListeSchemasChromosomes()) {
        Real lg = 0, ht = 0;
        s->EvalueFixeTaille(lg, ht);
    }
    Real lg = 0, ht = 0;
    sch->EvalueFixeTaille(lg, ht);
    const TSchChromosome *dernier = sch->LeChromosome(2);
    EXPECT_EQ(lg, dernier->GetLargeur() + sch->Positions()[2].X + 10);
    EXPECT_EQ(ht, sch->LeChromosome(2)->GetHauteur() + 10 + 10); // the longest
    EXPECT_EQ(sch->GetLargeur(), 200);                           // not stored
    TBitmap32 b(rnd(lg), rnd(ht));
    b.Clear();
    // Were the point added, the drawings would start at y = 110 and the row read below, y = 60,
    // would hold no grey.
    sch->Dessines(b, {100, 100}); // the point is not added
    int gris = 0;
    for (int x = 0; x < b.Width(); ++x)
        gris += b.Pixel(x, 60) == 0xFF808080u;
    // The count is a total over the row: thirty pixels, an average of ten for each of the three
    // chromosomes.
    EXPECT_GE(gris, 3 * 10);
}

TEST(KaryotypeIdeogram, ChromosomeIdeogramsLeaveTheirStructureListsWithIt)
{
    Caryo c({"1"});
    TStructureChromosome *s = c.k.ListeChromosomes[0]->ListeStructures[0].get();
    {
        // The inner block destroys the ideogram while the karyotype still lives, so the lists can
        // be checked for leftover pointers afterwards.
        auto sch = TSchCaryotype::CreeAvec(&c.k);
        sch->ListeSchemasChromosomes()[0]->InscritDans(s->ListeSchemas);
        sch->InscritDans(c.k.ListeSchemas);
        EXPECT_EQ(s->ListeSchemas.size(), 1u);
    }
    EXPECT_TRUE(s->ListeSchemas.empty());
    EXPECT_TRUE(c.k.ListeSchemas.empty());
}
