// The groups of the human karyogram, by chromosome name, and which karyotypes are human.
#include "biology/karyogram_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace caryo;

namespace {

// Sets only the genus and the species name; the common name keeps its default, so the cases below
// turn on the two Latin names alone.
TEspece Espece(const char *Genre, const char *Nom)
{
    TEspece e;
    e.Genre = Genre;
    e.Espece = Nom;
    return e;
}

// Copies of one number stand side by side: Fois = 2 gives 1, 1, 2, 2 up to 22, 22. With Fois = 1,
// chromosome n sits at index n - 1, which the case that erases by index relies on.
std::vector<std::string> Autosomes(int Fois)
{
    std::vector<std::string> noms;
    for (int i = 1; i <= 22; ++i)
        for (int f = 0; f < Fois; ++f)
            noms.push_back(std::to_string(i));
    return noms;
}

// Noms is taken by value, so the caller's list is untouched, and the additions go at the end, so
// the indices of the first list stay valid.
std::vector<std::string> Avec(std::vector<std::string> Noms, const std::vector<std::string> &Autres)
{
    Noms.insert(Noms.end(), Autres.begin(), Autres.end());
    return Noms;
}

} // namespace

TEST(GroupesHumains, ChaqueChromosomeASonGroupe)
{
    // The numbers are taken at or near the edges of each group, where a wrong bound would show. A
    // group of 0 is the null character, the answer for a name outside the human set. Case is
    // ignored for x and y, but a number must be written exactly: 01 and 1a have no group.
    const std::vector<std::pair<std::string, char>> cas{
        {"1", 'A'},  {"3", 'A'},  {"4", 'B'},  {"5", 'B'},  {"6", 'C'},  {"12", 'C'}, {"X", 'C'},
        {"x", 'C'},  {"13", 'D'}, {"15", 'D'}, {"16", 'E'}, {"18", 'E'}, {"19", 'F'}, {"20", 'F'},
        {"21", 'G'}, {"22", 'G'}, {"Y", 'G'},  {"y", 'G'},  {"0", 0},    {"23", 0},   {"01", 0},
        {"1a", 0},   {"X1", 0},   {"Z", 0},    {"W", 0},    {"", 0},     {"100", 0},  {"-1", 0},
    };
    for (const auto &[nom, groupe] : cas)
        EXPECT_EQ(GroupeHumain(nom), groupe) << "« " << nom << " »";
}

TEST(GroupesHumains, LesRangeesDuCaryogrammeTiennentChaqueGroupeUneFois)
{
    // Joining the rows and comparing the whole string catches a group that is missing, repeated or
    // out of order in one check.
    std::string groupes;
    for (std::string_view rangee : RangeesCaryogrammeHumain)
        groupes += rangee;
    EXPECT_EQ(groupes, "ABCDEFG");
}

TEST(GroupesHumains, UnCaryotypeHumainEstDHommeEtDeSesChromosomes)
{
    const TEspece homme = Espece("Homo", "sapiens");
    const struct
    {
        const char *Quoi;
        TEspece E;
        std::vector<std::string> Noms;
        bool Humain;
    } cas[] = {
        {"species karyotype", homme, Avec(Autosomes(1), {"X", "Y"}), true},
        {"male", homme, Avec(Autosomes(2), {"X", "Y"}), true},
        {"female", homme, Avec(Autosomes(2), {"X", "X"}), true},
        {"gamete", homme, Avec(Autosomes(1), {"Y"}), true},
        {"trisomy 21", homme, Avec(Autosomes(2), {"21", "X", "X"}), true},
        {"species in other letter case", Espece("HOMO", "Sapiens"), Avec(Autosomes(2), {"X", "Y"}), true},
        {"an autosome missing", homme,
         [] {
             std::vector<std::string> n = Avec(Autosomes(1), {"X", "Y"});
             // Index 20 holds "21", so no chromosome of that pair is left.
             n.erase(n.begin() + 20);
             return n;
         }(),
         false},
        {"a chromosome of no human name", homme, Avec(Autosomes(2), {"X", "Z"}), false},
        {"a Robertsonian carrier, one 14 and one 21 left", homme,
         [] {
             // Two single sets give 44 autosomes, each number once in either half. Removing one 14
             // and one 21, then adding three names, leaves 45.
             std::vector<std::string> n = Avec(Autosomes(1), Autosomes(1));
             n.erase(std::find(n.begin(), n.end(), "14"));
             n.erase(std::find(n.begin(), n.end(), "21"));
             return Avec(n, {"der(14;21)", "X", "X"});
         }(),
         true},
        {"both 21 replaced by their isochromosome", homme,
         [] {
             std::vector<std::string> n = Autosomes(2);
             // Both copies of 21 must go, hence remove with erase rather than one find: 44 names
             // become 42, and only i(21) stands for the pair.
             n.erase(std::remove(n.begin(), n.end(), "21"), n.end());
             return Avec(n, {"i(21)", "X", "Y"});
         }(),
         true},
        {"rearranged chromosomes and a marker", homme,
         Avec(Autosomes(2), {"der(22)", "?del(5)", "X", "i(X)", "mar", "?mar"}), true},
        {"a rearranged chromosome of no human pair", homme, Avec(Autosomes(2), {"X", "der(Z)"}), false},
        {"a marker alone", homme, {"mar"}, false},
        {"another species", Espece("Mus", "musculus"), Avec(Autosomes(2), {"X", "Y"}), false},
        {"another species of the genus", Espece("Homo", "neanderthalensis"), Avec(Autosomes(2), {"X"}),
         false},
        {"no species", TEspece{}, Avec(Autosomes(2), {"X", "Y"}), false},
        {"no chromosome", homme, {}, false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(EstCaryotypeHumain(c.E, c.Noms), c.Humain) << c.Quoi;
}
