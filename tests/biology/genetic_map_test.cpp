/*
 * Checks how a genetic map groups its loci by position, finds the centromere among them and
 * decides whether two gene names are homologous. Most tests add loci with Ajoute, run ClasseGenes
 * or a query, then read the index fields NbPositions, ListePositions and ListeGenesParPosition.
 * That index is derived from ListeEmplacements and goes stale when a locus is added or moved
 * afterwards. NombreGenes rebuilds it at each call, while NumCentromere builds it when the map has
 * not been classified yet. The random test holds ClasseGenes against a slower classification
 * written out here.
 */
#include "biology/chromosome.h"
#include "biology/genetic_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace caryo;

namespace {

// The classification done the straightforward way: every locus compared with every position seen, then
// the selection sort that moves each smaller position to the front.
struct Classement
{
    // positions[k] is the position of every locus in groupes[k], so both vectors must grow and be
    // reordered in step.
    std::vector<Real> positions;
    std::vector<std::vector<const TEmplacementGene *>> groupes;
};

// Reads nothing but the loci, so it can run before or after ClasseGenes. The pointers it returns
// still belong to the map, which must outlive the result. It suits numbers only: a NaN compares
// false with everything and would not be moved to the end by the sort.
Classement ClasseGenesReference(const TDonneesCarte &carte)
{
    Classement c;
    for (const auto &locus : carte.ListeEmplacements) {
        bool trouve = false;
        // Equality is exact, so a locus at 0.0 joins a group opened at -0.0, and the group keeps
        // the position of its first locus.
        for (std::size_t k = 0; k < c.positions.size() && !trouve; ++k)
            if (c.positions[k] == locus->Position) {
                c.groupes[k].push_back(locus.get());
                trouve = true;
            }
        if (!trouve) {
            c.positions.push_back(locus->Position);
            c.groupes.push_back({locus.get()});
        }
    }
    const std::size_t n = c.positions.size();
    // Writing a + 1 < n rather than a < n - 1 matters for an empty map, where the unsigned n - 1
    // would wrap round to a huge number.
    for (std::size_t a = 0; a + 1 < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (c.positions[b] < c.positions[a]) {
                // The smaller entry is taken out at b and put back at a, shifting those between by
                // one: with a = 0, {3, 2, 1} becomes {2, 3, 1}, then {1, 2, 3}. Position and group
                // are saved first because the erase destroys them.
                const Real position = c.positions[b];
                auto groupe = std::move(c.groupes[b]);
                c.positions.erase(c.positions.begin() + static_cast<std::ptrdiff_t>(b));
                c.groupes.erase(c.groupes.begin() + static_cast<std::ptrdiff_t>(b));
                c.positions.insert(c.positions.begin() + static_cast<std::ptrdiff_t>(a), position);
                c.groupes.insert(c.groupes.begin() + static_cast<std::ptrdiff_t>(a), std::move(groupe));
            }
    return c;
}

// Leaves the index fields alone, so a test must classify before it reads them. The map keeps
// ownership of the locus returned.
TEmplacementGene *Ajoute(TDonneesCarte &carte, const std::string &nom, Real position)
{
    TEmplacementGene *locus = carte.NouvelEmplacement();
    locus->Nom = nom;
    locus->Position = position;
    return locus;
}

// The loci of each group, by name.
std::vector<std::vector<std::string>> Groupes(const TDonneesCarte &carte)
{
    std::vector<std::vector<std::string>> groupes;
    for (const auto &groupe : carte.ListeGenesParPosition) {
        // The group is opened before its loci are read, so an empty group would show up as an
        // empty list instead of vanishing.
        groupes.emplace_back();
        for (const TEmplacementGene *locus : groupe)
            groupes.back().push_back(locus->Nom);
    }
    return groupes;
}

} // namespace

TEST(Fabriques, CarteStructureBandeEtEmplacement)
{
    TChromosome chromosome;
    TDonneesCarte *carte1 = chromosome.NouvelleCarte();
    TDonneesCarte *carte2 = chromosome.NouvelleCarte();
    EXPECT_EQ(chromosome.NombreCartes(), 2);
    EXPECT_EQ(chromosome.ListeDonneesCartes[0].get(), carte1);
    EXPECT_EQ(chromosome.ListeDonneesCartes[1].get(), carte2);
    EXPECT_EQ(carte1->Chromosome, &chromosome);
    EXPECT_EQ(carte1->TypeMesure, ucCM0);
    EXPECT_EQ(carte1->NbPositions, 0);
    EXPECT_EQ(carte1->Fin, 0);

    TStructureChromosome *structure = chromosome.NouvelleStructure();
    EXPECT_EQ(chromosome.NombreStructures(), 1);
    EXPECT_EQ(chromosome.ListeStructures[0].get(), structure);
    EXPECT_EQ(structure->Chromosome, &chromosome);
    for (TBrasChrom bras : TousLesBras) {
        EXPECT_EQ(structure->TaillesBras[bras], 0);
        EXPECT_EQ(structure->TaillesBrasPB[bras], 0u);
    }

    // A band is appended by copy to the list of its part.
    TBandeChrom bande;
    bande.Numero1 = 2;
    structure->AjouteBande(bcLong, bande);
    bande.Numero1 = 3;
    structure->AjouteBande(bcLong, bande);
    // Changed after both calls: if the list referred to this variable, the 2 and 3 expected below
    // would read 9.
    bande.Numero1 = 9;
    ASSERT_EQ(structure->ListeBandes[bcLong].size(), 2u);
    EXPECT_EQ(structure->ListeBandes[bcLong][0].Numero1, 2);
    EXPECT_EQ(structure->ListeBandes[bcLong][1].Numero1, 3);
    EXPECT_TRUE(structure->ListeBandes[bcCourt].empty());
    // Bras was not set on the local band, so bcSat is its default; the list is chosen by the
    // argument bcLong alone.
    EXPECT_EQ(structure->ListeBandes[bcLong][0].Bras, bcSat); // its own field is not touched

    // A locus takes the map's chromosome; the index fields are left as they were.
    Ajoute(*carte1, "a", 5);
    // Classified with one locus at 5, so that an index refreshed by NouvelEmplacement would betray
    // itself: the new locus, at 0, would make two positions.
    carte1->ClasseGenes();
    TEmplacementGene *locus = carte1->NouvelEmplacement();
    EXPECT_EQ(locus->Chromosome, &chromosome);
    EXPECT_EQ(locus->Position, 0);
    EXPECT_TRUE(locus->Nom.empty());
    EXPECT_EQ(carte1->ListeEmplacements.back().get(), locus);
    EXPECT_EQ(carte1->NbPositions, 1);
    EXPECT_EQ(carte1->ListePositions, std::vector<Real>{5});
}

TEST(ClasseGenes, GroupesParPositionExacteEnOrdreCroissant)
{
    TDonneesCarte vide;
    vide.ClasseGenes();
    EXPECT_EQ(vide.NbPositions, 0);
    EXPECT_TRUE(vide.ListePositions.empty());
    EXPECT_TRUE(vide.ListeGenesParPosition.empty());
    EXPECT_EQ(vide.NombreGenes(), 0);
    EXPECT_EQ(vide.NumCentromere(), -1);

    TDonneesCarte carte;
    // The position seen first is not the smallest, so the groups must be sorted, while "premier"
    // and "troisieme" must keep their order of arrival within the group at 12.5.
    Ajoute(carte, "premier", 12.5);
    Ajoute(carte, "second", 3);
    Ajoute(carte, "troisieme", 12.5);
    carte.ClasseGenes();
    EXPECT_EQ(carte.NbPositions, 2);
    EXPECT_EQ(carte.ListePositions, (std::vector<Real>{3, 12.5}));
    EXPECT_EQ(Groupes(carte), (std::vector<std::vector<std::string>>{{"second"}, {"premier", "troisieme"}}));

    // No tolerance: 1.0 and 1.0000001 are two positions.
    TDonneesCarte proches;
    Ajoute(proches, "b", 1.0000001);
    Ajoute(proches, "a", 1.0);
    proches.ClasseGenes();
    EXPECT_EQ(proches.ListePositions, (std::vector<Real>{1.0, 1.0000001}));

    // -0.0 and 0.0 are equal: one group, at the position of its first locus.
    TDonneesCarte zeros;
    Ajoute(zeros, "moins", -0.0);
    Ajoute(zeros, "plus", 0.0);
    Ajoute(zeros, "neg", -1);
    zeros.ClasseGenes();
    EXPECT_EQ(Groupes(zeros), (std::vector<std::vector<std::string>>{{"neg"}, {"moins", "plus"}}));
    // EXPECT_EQ could not tell -0.0 from 0.0, hence the look at the sign bit. Index 1 is the zero
    // group, since -1 sorts before it.
    EXPECT_TRUE(std::signbit(zeros.ListePositions[1]));

    // Classifying again starts afresh from the loci.
    carte.ListeEmplacements[1]->Position = 12.5;
    // "second" has left 3 for 12.5, so the group at 3 disappears. It lands between the two others
    // because the order of ListeEmplacements counts, not that of the former groups.
    carte.ClasseGenes();
    EXPECT_EQ(carte.NbPositions, 1);
    EXPECT_EQ(Groupes(carte), (std::vector<std::vector<std::string>>{{"premier", "second", "troisieme"}}));
}

TEST(ClasseGenes, PositionsSansValeurEnFinChacuneSeule)
{
    // The readers never give a NaN position; should one appear, it equals nothing and so forms a group of
    // its own, placed after every number.
    TDonneesCarte carte;
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    Ajoute(carte, "n1", nan);
    Ajoute(carte, "b", 2);
    Ajoute(carte, "n2", nan);
    Ajoute(carte, "a", 1);
    carte.ClasseGenes();
    EXPECT_EQ(carte.NbPositions, 4);
    // The numbers are sorted and the two NaN groups keep their order of arrival. An ordinary sort
    // with < on the raw positions would have no valid ordering to work with here.
    EXPECT_EQ(Groupes(carte), (std::vector<std::vector<std::string>>{{"a"}, {"b"}, {"n1"}, {"n2"}}));
    EXPECT_EQ(carte.NombreGenes(), 4);
}

TEST(ClasseGenes, MemeResultatQueLAlgorithmeDirectSurDesCartesAuHasard)
{
    // The fixed seed gives the same maps from run to run with a given standard library, so a
    // failing "essai" number can be replayed.
    std::mt19937_64 alea(11);
    for (int essai = 0; essai < 300; ++essai) {
        TDonneesCarte carte;
        const int n = std::uniform_int_distribution<int>(0, 400)(alea);
        // Sometimes a narrow grid (many repeats), sometimes a fine one (mostly distinct positions).
        const int grille = std::uniform_int_distribution<int>(1, 3)(alea) == 1 ? 8 : 100000;
        // The narrow grid has 17 points, from -8/7 to 8/7, for up to 400 loci, so large groups are
        // common; the fine one has 200001.
        std::uniform_int_distribution<int> point(-grille, grille);
        std::uniform_int_distribution<int> sorte(0, 9);
        std::vector<Real> dejaVues;
        for (int i = 0; i < n; ++i) {
            Real position;
            // One draw in ten gives -0.0, one 0.0 and one repeats an earlier position. The first
            // locus has none to repeat and falls through to the grid; without the empty() test,
            // size() - 1 would wrap.
            const int s = sorte(alea);
            if (s == 0)
                position = -0.0;
            else if (s == 1)
                position = 0.0;
            else if (s == 2 && !dejaVues.empty())
                position = dejaVues[std::uniform_int_distribution<std::size_t>(0, dejaVues.size() - 1)(alea)];
            else
                position = point(alea) / 7.0;
            dejaVues.push_back(position);
            Ajoute(carte, std::to_string(i), position);
        }
        carte.ClasseGenes();
        const Classement attendu = ClasseGenesReference(carte);

        // ASSERT leaves the test at once, so the loop below does not index past the end when the
        // number of groups differs.
        ASSERT_EQ(carte.NbPositions, static_cast<std::int32_t>(attendu.positions.size()))
            << "essai " << essai;
        ASSERT_EQ(carte.ListePositions.size(), attendu.positions.size());
        ASSERT_EQ(carte.ListeGenesParPosition.size(), attendu.groupes.size());
        for (std::size_t k = 0; k < attendu.positions.size(); ++k) {
            // Same value and same sign (a group at -0.0 is not a group at 0.0 for whoever prints it).
            ASSERT_EQ(carte.ListePositions[k], attendu.positions[k]) << "essai " << essai << ", groupe " << k;
            ASSERT_EQ(std::signbit(carte.ListePositions[k]), std::signbit(attendu.positions[k]));
            // Copied into a vector of const pointers because vectors of different element types
            // cannot be compared. Comparing addresses checks both which loci are in the group and
            // their order.
            const std::vector<const TEmplacementGene *> groupe(carte.ListeGenesParPosition[k].begin(),
                                                               carte.ListeGenesParPosition[k].end());
            ASSERT_EQ(groupe, attendu.groupes[k]) << "essai " << essai << ", groupe " << k;
        }
        ASSERT_EQ(carte.NombreGenes(), n);
    }
}

TEST(NombreGenes, ClasseToujoursDAbord)
{
    TDonneesCarte carte;
    Ajoute(carte, "a", 1);
    Ajoute(carte, "b", 1);
    // Loci are counted, not positions: two at position 1 give 2.
    EXPECT_EQ(carte.NombreGenes(), 2);
    Ajoute(carte, "c", 2);
    EXPECT_EQ(carte.NombreGenes(), 3);
    // Reading the field directly shows that the count classified the map again after "c" was
    // added.
    EXPECT_EQ(carte.NbPositions, 2);
}

TEST(Centromere, PseudoLocusReconnuParSonNom)
{
    struct Cas
    {
        const char *nom;
        bool centromere;
    };
    // Case and surrounding spaces or tabs are ignored, but the rest must match exactly: an accent,
    // a plural or an inner space is enough to refuse the name.
    const Cas cas[] = {{"CENTROMERE", true},
                       {"centromere", true},
                       {"  Centromere\t", true},
                       {"Centromère", false},
                       {"centromeres", false},
                       {"centro mere", false},
                       {"", false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TEmplacementGene locus;
        locus.Nom = c.nom;
        EXPECT_EQ(locus.EstCentromere(), c.centromere);
    }
}

TEST(Centromere, IndicesDeGroupeEtClassementALaDemande)
{
    TDonneesCarte carte;
    Ajoute(carte, "ADH", 30);
    Ajoute(carte, " centromere ", 20);
    Ajoute(carte, "PGM", 10);
    // The accented name is an ordinary locus. Sorted, the positions are 5, 10, 20 and 30, which
    // puts the centromere at 20 in group 2.
    Ajoute(carte, "Centromère", 5);
    // Not classified yet: the queries classify first.
    EXPECT_EQ(carte.NumCentromere(), 2);
    EXPECT_EQ(carte.NbPositions, 4);
    EXPECT_FALSE(carte.EstCentromere(0));
    EXPECT_FALSE(carte.EstCentromere(1));
    EXPECT_TRUE(carte.EstCentromere(2));
    EXPECT_FALSE(carte.EstCentromere(3));
    // An index outside the groups answers false instead of reading the list, down to the extreme
    // values of the integer type.
    EXPECT_FALSE(carte.EstCentromere(-1));
    EXPECT_FALSE(carte.EstCentromere(carte.NbPositions));
    EXPECT_FALSE(carte.EstCentromere(std::numeric_limits<std::int32_t>::max()));
    EXPECT_FALSE(carte.EstCentromere(std::numeric_limits<std::int32_t>::min()));

    // A second centromere further up: the smallest group index wins once the map is classified again.
    Ajoute(carte, "CENTROMERE", 1);
    // A query classifies a map that has no index yet but does not refresh an existing one. Once
    // rebuilt, the locus at 1 forms group 0 and the old centromere moves to group 3.
    EXPECT_EQ(carte.NumCentromere(), 2); // the index fields are still the old ones
    carte.ClasseGenes();
    EXPECT_EQ(carte.NumCentromere(), 0);

    TDonneesCarte sansCentromere;
    Ajoute(sansCentromere, "a", 1);
    EXPECT_EQ(sansCentromere.NumCentromere(), -1);
    EXPECT_FALSE(sansCentromere.EstCentromere(0));

    // Sharing its position with other loci, the centromere marks the whole group.
    TDonneesCarte partage;
    Ajoute(partage, "a", 0);
    Ajoute(partage, "b", 7);
    Ajoute(partage, "centromere", 7);
    // "b" comes before the centromere in group 1, so looking at the first locus of each group
    // would miss it.
    EXPECT_EQ(partage.NumCentromere(), 1);
}

TEST(GeneHomologue, RacinesEgalesAvantLeSeparateur)
{
    struct Cas
    {
        const char *nom1;
        const char *nom2;
        bool homologues;
    };
    // The root is what stands before the first separator, so "ADH-1-2" and "ADH-3" share "ADH".
    // Blanks round the root are dropped only when a separator was found: "ADH -1" matches "ADH",
    // but "ADH " does not. Case counts, and two empty roots are not homologous.
    const Cas cas[] = {
        {"ADH-1", "ADH-2", true},   {"ADH-1", "ADH", true},
        {"ADH", "ADH-2", true},     {"ADH -1", "ADH", true},
        {"ADH", " ADH", false},     {"ADH", "adh", false},
        {"-1", "-2", false},        {"", "", false},
        {"ADH", "ADH", true},       {" ADH-1", "ADH", true},
        {"ADH-1-2", "ADH-3", true}, {"ADH1", "ADH-1", false},
        {"ADH ", "ADH", false},     {"ADH-", "ADH", true},
        {"", "-x", false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.nom1) + " / " + c.nom2);
        EXPECT_EQ(GeneHomologue(c.nom1, c.nom2, "-"), c.homologues);
        // The names are swapped because the answer must not depend on which one carries the
        // separator.
        EXPECT_EQ(GeneHomologue(c.nom2, c.nom1, "-"), c.homologues);
    }
    // A longer separator, and an empty one, which occurs nowhere: whole names are compared.
    EXPECT_TRUE(GeneHomologue("ADH::1", "ADH :: 2", "::"));
    // With no separator found, nothing is trimmed or cut, and two empty names are still refused.
    EXPECT_TRUE(GeneHomologue("ADH", "ADH", ""));
    EXPECT_FALSE(GeneHomologue("ADH-1", "ADH-2", ""));
    EXPECT_FALSE(GeneHomologue("", "", ""));
}
