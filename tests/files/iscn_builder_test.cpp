// The chromosomes a formula gives, assembled on the bands of the sample human (400 bands) document; every
// expected band list was worked out by hand from that document's bands.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace caryo::iscn {
namespace {

using test::Echantillon;

const TCaryotype &Humain()
{
    return Echantillon("homo-sapiens-400.XKyx");
}

CaryotypeConstruit Construit(const char *formule, const TCaryotype &k = Humain())
{
    const AnalyseIscn a = AnalyseFormule(formule);
    EXPECT_TRUE(a.Valide()) << formule;
    return ConstruitCaryotype(a.Formule, k);
}

std::vector<std::string> Noms(const LigneConstruite &l)
{
    std::vector<std::string> n;
    for (const ChromosomeConstruit &c : l.Chromosomes)
        n.push_back(c.Nom);
    return n;
}

// The bands on each side of every join: "22q11.2|9q34".
std::vector<std::string> Jonctions(const ChromosomeConstruit &c)
{
    std::vector<std::string> j;
    const std::vector<std::string> bandes = TexteBandes(c);
    std::size_t avant = 0;
    std::vector<std::size_t> debuts;
    for (std::size_t k = 0; k < c.Segments.size(); ++k) {
        debuts.push_back(avant);
        avant += TexteBandes(ChromosomeConstruit{c.Nom, c.Paire, c.Anormal, {c.Segments[k]}, {}, {}, false})
                     .size();
    }
    for (std::size_t k : c.Jonctions)
        j.push_back(bandes[debuts[k] - 1] + "|" + bandes[debuts[k]]);
    return j;
}

struct CasDerive
{
    const char *Formule;
    const char *Nom; // the abnormal chromosome looked at
    std::size_t NombreBandes;
    const char *Premiere;
    const char *Derniere;
    std::vector<std::string> Jonctions;
    const char *Paire;                    // the chromosome that gives its centromere
    std::vector<std::string> Bandes = {}; // the whole list, when short enough to write
    bool Anneau = false;
    std::size_t Centromeres = 1; // two for a dicentric
};

void VerifieDerive(const CasDerive &c, const TCaryotype &caryotype)
{
    const CaryotypeConstruit k = Construit(c.Formule, caryotype);
    ASSERT_TRUE(k.Valide()) << c.Formule << ": code " << static_cast<int>(k.Erreur->Code);
    ASSERT_EQ(k.Lignes.size(), 1u);
    const ChromosomeConstruit *d = nullptr;
    for (const ChromosomeConstruit &ch : k.Lignes[0].Chromosomes)
        if (ch.Nom == c.Nom)
            d = &ch;
    ASSERT_NE(d, nullptr) << c.Formule << " has no " << c.Nom;
    const std::vector<std::string> b = TexteBandes(*d);
    ASSERT_EQ(b.size(), c.NombreBandes) << c.Formule << " " << testing::PrintToString(b);
    EXPECT_EQ(b.front(), c.Premiere) << c.Formule;
    EXPECT_EQ(b.back(), c.Derniere) << c.Formule;
    EXPECT_EQ(Jonctions(*d), c.Jonctions) << c.Formule << " " << testing::PrintToString(b);
    ASSERT_NE(d->Paire, nullptr);
    EXPECT_EQ(d->Paire->Nom, c.Paire) << c.Formule;
    EXPECT_EQ(d->SegmentsCentromere.size(), c.Centromeres) << c.Formule;
    EXPECT_EQ(d->Anneau, c.Anneau) << c.Formule;
    EXPECT_TRUE(d->Anormal);
    if (!c.Bandes.empty()) {
        EXPECT_EQ(b, c.Bandes) << c.Formule;
    }
}

class IscnConstruction : public testing::TestWithParam<CasDerive>
{
};

TEST_P(IscnConstruction, AssemblesTheBandsTopToBottom)
{
    VerifieDerive(GetParam(), Humain());
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnConstruction,
    testing::Values(
        // 22pter→22q11.2::9q34→9qter
        CasDerive{"46,XY,t(9;22)(q34;q11.2)",
                  "der(22)",
                  7,
                  "22p13",
                  "9q34",
                  {"22q11.2|9q34"},
                  "22",
                  {"22p13", "22p12", "22p11.2", "22p11.1", "22q11.1", "22q11.2", "9q34"}},
        // 9pter→9q34::22q11.2→22qter
        CasDerive{"46,XY,t(9;22)(q34;q11.2)", "der(9)", 19, "9p24", "22q13", {"9q34|22q11.2"}, "9"},
        CasDerive{"46,XX,der(22)t(9;22)(q34;q11.2)", "der(22)", 7, "22p13", "9q34", {"22q11.2|9q34"}, "22"},
        // A band written coarser than the document: 22q11 is 22q11.1 and 22q11.2.
        CasDerive{"46,XY,t(9;22)(q34;q11)", "der(9)", 20, "9p24", "22q13", {"9q34|22q11.1"}, "9"},
        CasDerive{"46,XY,t(9;22)(q34;q11)", "der(22)", 7, "22p13", "9q34", {"22q11.2|9q34"}, "22"},
        // Breaks on a short and a long arm: der(5) is 9qter→9q22::5p14→5qter, der(9) 9pter→9q22::5p14→5pter.
        CasDerive{"46,XX,t(5;9)(p14;q22)", "der(5)", 23, "9q34", "5q35", {"9q22|5p14"}, "5"},
        CasDerive{"46,XX,t(5;9)(p14;q22)",
                  "der(9)",
                  16,
                  "9p24",
                  "5p15.3",
                  {"9q22|5p14"},
                  "9",
                  {"9p24", "9p23", "9p22", "9p21", "9p13", "9p12", "9p11", "9q11", "9q12", "9q13", "9q21",
                   "9q22", "5p14", "5p15.1", "5p15.2", "5p15.3"}},
        // 14qter→14q10::21q10→21qter
        CasDerive{"45,XX,der(14;21)(q10;q10)",
                  "der(14;21)",
                  14,
                  "14q32",
                  "21q22",
                  {"14q11.1|21q11.1"},
                  "14",
                  {"14q32", "14q31", "14q24", "14q23", "14q22", "14q21", "14q13", "14q12", "14q11.2",
                   "14q11.1", "21q11.1", "21q11.2", "21q21", "21q22"}},
        CasDerive{"45,XY,rob(14;21)(q10;q10)", "rob(14;21)", 14, "14q32", "21q22", {"14q11.1|21q11.1"}, "14"},
        // Xqter→Xq10::Xq10→Xqter and Xpter→Xp10::Xp10→Xpter
        CasDerive{"46,X,i(X)(q10)", "i(X)", 22, "Xq28", "Xq28", {"Xq11|Xq11"}, "X"},
        CasDerive{"46,X,i(X)(p10)", "i(X)", 16, "Xp22.3", "Xp22.3", {"Xp11.1|Xp11.1"}, "X"},
        // 9pter→9p13::9q22→9p13::9q22→9qter
        CasDerive{"46,XY,inv(9)(p13q22)",
                  "inv(9)",
                  18,
                  "9p24",
                  "9q34",
                  {"9p13|9q22", "9p13|9q22"},
                  "9",
                  {"9p24", "9p23", "9p22", "9p21", "9p13", "9q22", "9q21", "9q13", "9q12", "9q11", "9p11",
                   "9p12", "9p13", "9q22", "9q31", "9q32", "9q33", "9q34"}},
        // The same breakpoints split by ";", as the reader lets them be written.
        CasDerive{"46,XY,inv(9)(p13;q22)", "inv(9)", 18, "9p24", "9q34", {"9p13|9q22", "9p13|9q22"}, "9"},
        // Paracentric, with a coarse band: 3q26 is 3q26.1 to 3q26.3.
        CasDerive{"46,XX,inv(3)(q21q26)", "inv(3)", 31, "3p26", "3q29", {"3q21|3q26.3", "3q21|3q26.1"}, "3"},
        // Terminal deletions: 5p14→5qter, 5pter→5q33.
        CasDerive{"46,XY,del(5)(p14)", "del(5)", 18, "5p14", "5q35", {}, "5"},
        CasDerive{"46,XY,del(5)(q33)", "del(5)", 19, "5p15.3", "5q33", {}, "5"},
        // 5pter→5q13::5q33→5qter
        CasDerive{"46,XX,del(5)(q13q33)", "del(5)", 14, "5p15.3", "5q35", {"5q13|5q33"}, "5"},
        // Direct 5pter→5q21::5q13→5qter; inverted 5pter→5q21::5q21→5q13::5q21→5qter.
        CasDerive{"46,XY,dup(5)(q13q21)", "dup(5)", 25, "5p15.3", "5q35", {"5q21|5q13"}, "5"},
        CasDerive{"46,XY,dup(5)(q21q13)", "dup(5)", 26, "5p15.3", "5q35", {"5q21|5q21", "5q13|5q21"}, "5"},
        // Three-way: 5's part beyond 5p14 goes to 9, 9's beyond 9q22 to 22, 22's beyond 22q11.2 to 5.
        CasDerive{"46,XX,t(5;9;22)(p14;q22;q11.2)", "der(5)", 21, "22q13", "5q35", {"22q11.2|5p14"}, "5"},
        CasDerive{"46,XX,t(5;9;22)(p14;q22;q11.2)", "der(9)", 16, "9p24", "5p15.3", {"9q22|5p14"}, "9"},
        CasDerive{"46,XX,t(5;9;22)(p14;q22;q11.2)",
                  "der(22)",
                  11,
                  "22p13",
                  "9q34",
                  {"22q11.2|9q22"},
                  "22",
                  {"22p13", "22p12", "22p11.2", "22p11.1", "22q11.1", "22q11.2", "9q22", "9q31", "9q32",
                   "9q33", "9q34"}},
        CasDerive{
            "46,XX,der(22)t(5;9;22)(p14;q22;q11.2)", "der(22)", 11, "22p13", "9q34", {"22q11.2|9q22"}, "22"},
        // Direct, the band nearer 2's centromere (q21) stays nearer 1's, so that into 1's short arm the
        // segment turns over: der(1) is 1pter→1p31::2q31→2q21::1p31→1qter, der(2) 2pter→2q21::2q31→2qter;
        // written q31q21 (inverted) it goes in the other way; into a long arm, direct keeps its direction.
        CasDerive{
            "46,XX,ins(1;2)(p31;q21q31)", "der(1)", 34, "1p36.3", "1q44", {"1p31|2q31", "2q21|1p31"}, "1"},
        CasDerive{"46,XX,ins(1;2)(p31;q21q31)", "der(2)", 27, "2p25", "2q37", {"2q21|2q31"}, "2"},
        CasDerive{
            "46,XX,ins(1;2)(p31;q31q21)", "der(1)", 34, "1p36.3", "1q44", {"1p31|2q21", "2q31|1p31"}, "1"},
        CasDerive{
            "46,XX,ins(1;2)(q32;q21q31)", "der(1)", 34, "1p36.3", "1q44", {"1q32|2q21", "2q31|1q32"}, "1"},
        // The segment 7p21→7q35 closed on itself.
        CasDerive{"46,XY,r(7)(p21q35)", "r(7)", 16, "7p21", "7q35", {}, "7", {}, true},
        // Within one chromosome, direct: 2pter→2p13::2q31→2q21::2p13→2q21::2q31→2qter; inverted:
        // 2pter→2p13::2q21→2q31::2p13→2q21::2q31→2qter.
        CasDerive{"46,XX,ins(2)(p13q21q31)",
                  "ins(2)",
                  33,
                  "2p25",
                  "2q37",
                  {"2p13|2q31", "2q21|2p13", "2q21|2q31"},
                  "2"},
        CasDerive{"46,XX,ins(2)(p13q31q21)",
                  "ins(2)",
                  33,
                  "2p25",
                  "2q37",
                  {"2p13|2q21", "2q31|2p13", "2q21|2q31"},
                  "2",
                  {"2p25",   "2p24",   "2p23", "2p22", "2p21",   "2p16",   "2p15",   "2p14",   "2p13",
                   "2q21",   "2q22",   "2q23", "2q24", "2q31",   "2p13",   "2p12",   "2p11.2", "2p11.1",
                   "2q11.1", "2q11.2", "2q12", "2q13", "2q14.1", "2q14.2", "2q14.3", "2q21",   "2q31",
                   "2q32",   "2q33",   "2q34", "2q35", "2q36",   "2q37"}},
        // A segment of the long arm put in lower down the same arm keeps its direction:
        // 2pter→2q21::2q31→2q35:: 2q21→2q31::2q35→2qter.
        CasDerive{"46,XX,ins(2)(q35q21q31)",
                  "ins(2)",
                  33,
                  "2p25",
                  "2q37",
                  {"2q21|2q31", "2q35|2q21", "2q31|2q35"},
                  "2"},
        // One derivative of an insertion, alone.
        CasDerive{"46,XX,der(1)ins(1;2)(p31;q21q31)",
                  "der(1)",
                  34,
                  "1p36.3",
                  "1q44",
                  {"1p31|2q31", "2q21|1p31"},
                  "1"},
        CasDerive{"46,XX,der(2)ins(1;2)(p31;q21q31)", "der(2)", 27, "2p25", "2q37", {"2q21|2q31"}, "2"},
        // 9qter→9p13::20q11.2→20pter: each chromosome's part that holds its centromere.
        CasDerive{"45,XY,dic(9;20)(p13;q11.2)",
                  "dic(9;20)",
                  18,
                  "9q34",
                  "20p13",
                  {"9p13|20q11.2"},
                  "9",
                  {"9q34", "9q33", "9q32", "9q31", "9q22", "9q21", "9q13", "9q12", "9q11", "9p11", "9p12",
                   "9p13", "20q11.2", "20q11.1", "20p11.1", "20p11.2", "20p12", "20p13"},
                  false,
                  2},
        // 7pter→7q22::? and ?::7p22→7qter.
        CasDerive{"46,XY,add(7)(q22)",
                  "add(7)",
                  13,
                  "7p22",
                  "?",
                  {"7q22|?"},
                  "7",
                  {"7p22", "7p21", "7p15", "7p14", "7p13", "7p12", "7p11.2", "7p11.1", "7q11.1", "7q11.2",
                   "7q21", "7q22", "?"}},
        CasDerive{"46,XY,add(7)(p22)", "add(7)", 19, "?", "7q36", {"?|7p22"}, "7"},
        // A derivative through two translocations: 3qter→3q21::1p32→1q25::11q13→11qter.
        CasDerive{"46,XX,der(1)t(1;3)(p32;q21)t(1;11)(q25;q13)",
                  "der(1)",
                  32,
                  "3q29",
                  "11q25",
                  {"3q21|1p32", "1q25|11q13"},
                  "1"},
        // A deletion then a translocation: 9p12→9q34::22q11.2→22qter.
        CasDerive{"46,XY,der(9)del(9)(p12)t(9;22)(q34;q11.2)",
                  "der(9)",
                  14,
                  "9p12",
                  "22q13",
                  {"9q34|22q11.2"},
                  "9"}));

// The mouse document: acrocentric chromosomes whose short arm is one band "ter", bands named by letters.
class IscnConstructionSouris : public testing::TestWithParam<CasDerive>
{
};

TEST_P(IscnConstructionSouris, AssemblesTheBandsTopToBottom)
{
    VerifieDerive(GetParam(), Echantillon("mus-musculus.XKyx"));
}

INSTANTIATE_TEST_SUITE_P(
    Souris, IscnConstructionSouris,
    testing::Values(
        // 5qter→5q10::19q10→19qter
        CasDerive{"39,XY,rob(5;19)(q10;q10)", "rob(5;19)", 31, "5qG3", "19qD3", {"5qA1|19qA"}, "5"},
        // 1pter→1qC1::5qB1→5qter and 5pter→5qB1::1qC1→1qter; 1qC1 is 1qC1.1 to 1qC1.3.
        CasDerive{"40,XY,t(1;5)(qC1;qB1)", "der(1)", 30, "1pter", "5qG3", {"1qC1.3|5qB1"}, "1"},
        CasDerive{"40,XY,t(1;5)(qC1;qB1)",
                  "der(5)",
                  32,
                  "5pter",
                  "1qH6",
                  {"5qB1|1qC1.1"},
                  "5",
                  {"5pter",  "5qA1",   "5qA2",   "5qA3",   "5qB1", "1qC1.1", "1qC1.2", "1qC1.3",
                   "1qC2",   "1qC3",   "1qC4",   "1qC5",   "1qD",  "1qE1.1", "1qE1.2", "1qE2.1",
                   "1qE2.2", "1qE2.3", "1qE3",   "1qE4",   "1qF",  "1qG1",   "1qG2",   "1qG3",
                   "1qH1",   "1qH2.1", "1qH2.2", "1qH2.3", "1qH3", "1qH4",   "1qH5",   "1qH6"}}));

// The count of each chromosome name in a line, every other autosome of the human species twice.
std::map<std::string, int> Comptes(const LigneConstruite &l)
{
    std::map<std::string, int> n;
    for (const ChromosomeConstruit &c : l.Chromosomes)
        ++n[c.Nom];
    return n;
}

std::map<std::string, int> Attendus(std::map<std::string, int> autres)
{
    std::map<std::string, int> n;
    for (int k = 1; k <= 22; ++k)
        n[std::to_string(k)] = 2;
    for (auto &[nom, nombre] : autres)
        n[nom] = nombre;
    std::erase_if(n, [](const auto &e) { return e.second == 0; });
    return n;
}

struct CasLigne
{
    const char *Formule;
    int Nombre;
    std::map<std::string, int> Comptes; // differences from two of each autosome
};

class IscnConstructionLigne : public testing::TestWithParam<CasLigne>
{
};

TEST_P(IscnConstructionLigne, GivesTheChromosomesOfTheLine)
{
    const CasLigne &c = GetParam();
    const CaryotypeConstruit k = Construit(c.Formule);
    ASSERT_TRUE(k.Valide()) << c.Formule << ": code " << static_cast<int>(k.Erreur->Code);
    ASSERT_EQ(k.Lignes.size(), 1u);
    const LigneConstruite &l = k.Lignes[0];
    EXPECT_EQ(l.Nombre, c.Nombre);
    EXPECT_EQ(static_cast<int>(l.Chromosomes.size()), c.Nombre) << c.Formule;
    EXPECT_EQ(Comptes(l), Attendus(c.Comptes)) << c.Formule << " " << testing::PrintToString(Noms(l));
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnConstructionLigne,
    testing::Values(
        CasLigne{"46,XY", 46, {{"X", 1}, {"Y", 1}}}, CasLigne{"46,XX", 46, {{"X", 2}}},
        CasLigne{"45,X", 45, {{"X", 1}}}, CasLigne{"47,XXY", 47, {{"X", 2}, {"Y", 1}}},
        CasLigne{"47,XY,+21", 47, {{"X", 1}, {"Y", 1}, {"21", 3}}},
        CasLigne{"48,XY,+13,+21", 48, {{"X", 1}, {"Y", 1}, {"13", 3}, {"21", 3}}},
        CasLigne{"45,XX,-21", 45, {{"X", 2}, {"21", 1}}},
        CasLigne{"45,XX,der(14;21)(q10;q10)", 45, {{"X", 2}, {"14", 1}, {"21", 1}, {"der(14;21)", 1}}},
        CasLigne{"46,XY,der(14;21)(q10;q10),+21",
                 46,
                 {{"X", 1}, {"Y", 1}, {"14", 1}, {"21", 2}, {"der(14;21)", 1}}},
        CasLigne{"46,XY,t(9;22)(q34;q11.2)",
                 46,
                 {{"X", 1}, {"Y", 1}, {"9", 1}, {"22", 1}, {"der(9)", 1}, {"der(22)", 1}}},
        CasLigne{"47,XX,+der(22)t(9;22)(q34;q11.2)", 47, {{"X", 2}, {"der(22)", 1}}},
        CasLigne{"46,X,i(X)(q10)", 46, {{"X", 1}, {"i(X)", 1}}},
        CasLigne{"46,XX,del(5)(p14),inv(9)(p13q22)",
                 46,
                 {{"X", 2}, {"5", 1}, {"del(5)", 1}, {"9", 1}, {"inv(9)", 1}}},
        CasLigne{"47,XX,+i(12)(p10)", 47, {{"X", 2}, {"i(12)", 1}}},
        CasLigne{"46,X,del(X)(p21)", 46, {{"X", 1}, {"del(X)", 1}}},
        CasLigne{"46,XY,ins(1;2)(p31;q21q31)",
                 46,
                 {{"X", 1}, {"Y", 1}, {"1", 1}, {"2", 1}, {"der(1)", 1}, {"der(2)", 1}}},
        CasLigne{"46,XX,ins(2)(p13q21q31)", 46, {{"X", 2}, {"2", 1}, {"ins(2)", 1}}},
        CasLigne{"46,XX,der(1)ins(1;2)(p31;q21q31)", 46, {{"X", 2}, {"1", 1}, {"der(1)", 1}}},
        CasLigne{
            "45,XY,dic(9;20)(p13;q11.2)", 45, {{"X", 1}, {"Y", 1}, {"9", 1}, {"20", 1}, {"dic(9;20)", 1}}},
        CasLigne{"46,XY,add(7)(q22)", 46, {{"X", 1}, {"Y", 1}, {"7", 1}, {"add(7)", 1}}},
        CasLigne{"47,XY,+mar", 47, {{"X", 1}, {"Y", 1}, {"mar", 1}}},
        CasLigne{"46,XX,-21,+mar", 46, {{"X", 2}, {"21", 1}, {"mar", 1}}},
        CasLigne{"48,XX,+mar,+?mar", 48, {{"X", 2}, {"mar", 1}, {"?mar", 1}}},
        // A gamete: one of each.
        CasLigne{"23,X", 23, {{"1", 1},  {"2", 1},  {"3", 1},  {"4", 1},  {"5", 1},  {"6", 1},
                              {"7", 1},  {"8", 1},  {"9", 1},  {"10", 1}, {"11", 1}, {"12", 1},
                              {"13", 1}, {"14", 1}, {"15", 1}, {"16", 1}, {"17", 1}, {"18", 1},
                              {"19", 1}, {"20", 1}, {"21", 1}, {"22", 1}, {"X", 1}}}));

TEST(IscnConstruction, StandsEachAbnormalChromosomeInThePairOfItsCentromere)
{
    const CaryotypeConstruit k = Construit("46,XY,t(9;22)(q34;q11.2)");
    ASSERT_TRUE(k.Valide());
    const std::vector<std::string> n = Noms(k.Lignes[0]);
    std::vector<std::string> attendu;
    for (int c = 1; c <= 22; ++c) {
        const std::string s = std::to_string(c);
        attendu.push_back(s);
        attendu.push_back(c == 9 || c == 22 ? "der(" + s + ")" : s);
    }
    attendu.push_back("X");
    attendu.push_back("Y");
    EXPECT_EQ(n, attendu);

    const CaryotypeConstruit r = Construit("45,XX,der(14;21)(q10;q10)");
    ASSERT_TRUE(r.Valide());
    const std::vector<std::string> m = Noms(r.Lignes[0]);
    const std::vector<std::string> autour(m.begin() + 25, m.begin() + 30);
    EXPECT_EQ(autour, (std::vector<std::string>{"13", "14", "der(14;21)", "15", "15"}));
    EXPECT_EQ(m[39], "20");
    EXPECT_EQ(m[40], "21");
    EXPECT_EQ(m[41], "22");
}

TEST(IscnConstruction, TakesThePloidyFromTheCount)
{
    const CaryotypeConstruit k = Construit("69,XXY");
    ASSERT_TRUE(k.Valide());
    std::map<std::string, int> attendu;
    for (int c = 1; c <= 22; ++c)
        attendu[std::to_string(c)] = 3;
    attendu["X"] = 2;
    attendu["Y"] = 1;
    EXPECT_EQ(k.Lignes[0].Chromosomes.size(), 69u);
    EXPECT_EQ(Comptes(k.Lignes[0]), attendu);
}

// A karyotype that lists a chromosome name twice (two homologues as two chromosomes) still gives the count.
TEST(IscnConstruction, CountsEachChromosomeNameOnce)
{
    std::vector<std::unique_ptr<TChromosome>> chromosomes;
    TCaryotype k;
    for (const char *nom : {"1", "1", "X", "Y"}) {
        auto c = std::make_unique<TChromosome>();
        c->Nom = nom;
        TStructureChromosome *s = c->NouvelleStructure();
        TBandeChrom b;
        b.Numero1 = 1;
        b.Numero2 = 1;
        s->AjouteBande(bcCourt, b);
        s->AjouteBande(bcLong, b);
        k.ListeChromosomes.push_back(c.get());
        chromosomes.push_back(std::move(c));
    }
    const CaryotypeConstruit r = Construit("4,XY", k);
    ASSERT_TRUE(r.Valide()) << static_cast<int>(r.Erreur->Code);
    EXPECT_EQ(Noms(r.Lignes[0]), (std::vector<std::string>{"1", "1", "X", "Y"}));
}

TEST(IscnConstruction, GivesOneLinePerCellLineWithItsCount)
{
    const CaryotypeConstruit k = Construit("mos 45,X[6]/46,XX[14]");
    ASSERT_TRUE(k.Valide());
    ASSERT_EQ(k.Lignes.size(), 2u);
    EXPECT_EQ(k.Lignes[0].Cellules, 6);
    EXPECT_EQ(k.Lignes[0].Chromosomes.size(), 45u);
    EXPECT_EQ(k.Lignes[1].Cellules, 14);
    EXPECT_EQ(k.Lignes[1].Chromosomes.size(), 46u);
    EXPECT_EQ(Comptes(k.Lignes[1]), Attendus({{"X", 2}}));
}

TEST(IscnConstruction, ANormalChromosomeIsItsWholeBandList)
{
    const CaryotypeConstruit k = Construit("46,XX");
    ASSERT_TRUE(k.Valide());
    const ChromosomeConstruit &c = k.Lignes[0].Chromosomes.at(40); // the first 21
    EXPECT_EQ(c.Nom, "21");
    EXPECT_FALSE(c.Anormal);
    EXPECT_EQ(TexteBandes(c), (std::vector<std::string>{"21p13", "21p12", "21p11.2", "21p11.1", "21q11.1",
                                                        "21q11.2", "21q21", "21q22"}));
    EXPECT_TRUE(c.Jonctions.empty());
    EXPECT_EQ(c.SegmentsCentromere, (std::vector<std::size_t>{0}));
}

struct CasRefus
{
    const char *Formule;
    CodeErreur Code;
    const char *Argument;
};

class IscnConstructionRefus : public testing::TestWithParam<CasRefus>
{
};

TEST_P(IscnConstructionRefus, RefusesWhatCannotBeBuilt)
{
    const CasRefus &c = GetParam();
    const CaryotypeConstruit k = Construit(c.Formule);
    ASSERT_FALSE(k.Valide()) << c.Formule;
    EXPECT_TRUE(k.Lignes.empty());
    EXPECT_EQ(static_cast<int>(k.Erreur->Code), static_cast<int>(c.Code)) << c.Formule;
    if (*c.Argument == '\0') {
        EXPECT_TRUE(k.Erreur->Arguments.empty()) << c.Formule;
        return;
    }
    ASSERT_FALSE(k.Erreur->Arguments.empty());
    EXPECT_EQ(k.Erreur->Arguments[0], c.Argument) << c.Formule;
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnConstructionRefus,
    testing::Values(CasRefus{"43,XX,-21,-21,-21", CodeErreur::PerteSansCopie, "21"},
                    // A marker without "+" would replace a chromosome the formula does not name.
                    CasRefus{"46,XX,mar", CodeErreur::MarqueurSansPlus, ""},
                    // The segment put back where it was taken out.
                    CasRefus{"46,XX,ins(2)(q22q21q31)", CodeErreur::NonConstruit, "ins"},
                    // The second translocation breaks 1q31, which the first sent away with 1q21→1qter.
                    CasRefus{"46,XX,der(1)t(1;3)(q21;q21)t(1;5)(q31;q11)", CodeErreur::NonConstruit, "t"},
                    // A ring gives no derivative.
                    CasRefus{"46,XX,der(7)r(7)(p21q35)", CodeErreur::NonConstruit, "r"},
                    // A fault of the formula comes first: nothing is built.
                    CasRefus{"46,XX,+21", CodeErreur::NombreChromosomes, "46"},
                    CasRefus{"46,XX,del(5)(q99)", CodeErreur::BandeInconnue, "5q99"}));

// The material of unknown origin: as long as the part of the chromosome it takes the place of, from the
// break's middle (7q22 is 680 long on the document, 7q31→7qter 3058; 7p22 470); a marker half the
// smallest autosome (21, 3200 long), its centromere between its two halves, standing last in no pair.
TEST(IscnConstruction, GivesUnknownMaterialTheLengthItStandsFor)
{
    const CaryotypeConstruit q = Construit("46,XY,add(7)(q22)");
    ASSERT_TRUE(q.Valide());
    const ChromosomeConstruit *add = nullptr;
    for (const ChromosomeConstruit &c : q.Lignes[0].Chromosomes)
        if (c.Nom == "add(7)")
            add = &c;
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->Segments.size(), 2u);
    EXPECT_EQ(add->Segments[1].Chromosome, nullptr);
    EXPECT_DOUBLE_EQ(add->Segments[1].Longueur, 340 + 3058);

    const CaryotypeConstruit p = Construit("46,XY,add(7)(p22)");
    ASSERT_TRUE(p.Valide());
    for (const ChromosomeConstruit &c : p.Lignes[0].Chromosomes)
        if (c.Nom == "add(7)") {
            EXPECT_EQ(c.Segments.front().Chromosome, nullptr);
            EXPECT_DOUBLE_EQ(c.Segments.front().Longueur, 235);
        }

    const CaryotypeConstruit m = Construit("47,XY,+mar");
    ASSERT_TRUE(m.Valide());
    const ChromosomeConstruit &mar = m.Lignes[0].Chromosomes.back();
    EXPECT_EQ(mar.Nom, "mar");
    EXPECT_TRUE(mar.Anormal);
    EXPECT_EQ(mar.Paire, nullptr);
    ASSERT_EQ(mar.Segments.size(), 2u);
    for (const SegmentIscn &s : mar.Segments) {
        EXPECT_EQ(s.Chromosome, nullptr);
        EXPECT_DOUBLE_EQ(s.Longueur, 800);
    }
    EXPECT_EQ(mar.SegmentsCentromere, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(mar.Jonctions.empty());
    EXPECT_EQ(TexteBandes(mar), (std::vector<std::string>{"?", "?"}));
}

// Each built chromosome knows the change that made it, by its place in the line as written.
TEST(IscnConstruction, NamesTheChangeOfEachAbnormalChromosome)
{
    const CaryotypeConstruit k = Construit("47,XY,+mar,t(9;22)(q34;q11.2),del(5)(p14)");
    ASSERT_TRUE(k.Valide());
    std::map<std::string, std::size_t> changement;
    for (const ChromosomeConstruit &c : k.Lignes[0].Chromosomes)
        if (c.Anormal)
            changement[c.Nom] = c.Changement;
    EXPECT_EQ(changement,
              (std::map<std::string, std::size_t>{{"mar", 0}, {"der(9)", 1}, {"der(22)", 1}, {"del(5)", 2}}));
}

// Where a segment ends at a break inside a band, the bands the break was named in, which the other side
// shares; none at the centromere or at a chromosome's own end. 3q26 is 3q26.1 to 3q26.3 on the document.
struct CasCoupes
{
    const char *Formule;
    const char *Nom;
    std::vector<std::pair<std::size_t, std::size_t>> Coupees; // top and bottom, segment by segment
};

class IscnConstructionCoupes : public testing::TestWithParam<CasCoupes>
{
};

TEST_P(IscnConstructionCoupes, RecordsTheBandsABreakShares)
{
    const CasCoupes &c = GetParam();
    const CaryotypeConstruit k = Construit(c.Formule);
    ASSERT_TRUE(k.Valide()) << c.Formule;
    for (const ChromosomeConstruit &ch : k.Lignes[0].Chromosomes) {
        if (ch.Nom != c.Nom)
            continue;
        std::vector<std::pair<std::size_t, std::size_t>> coupees;
        for (const SegmentIscn &s : ch.Segments)
            coupees.emplace_back(s.CoupeesHaut, s.CoupeesBas);
        EXPECT_EQ(coupees, c.Coupees) << c.Formule;
        return;
    }
    ADD_FAILURE() << c.Formule << " has no " << c.Nom;
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnConstructionCoupes,
    testing::Values(CasCoupes{"46,XY,t(9;22)(q34;q11.2)", "der(22)", {{0, 1}, {1, 0}}},
                    CasCoupes{"46,XY,t(9;22)(q34;q11)", "der(9)", {{0, 1}, {2, 0}}},
                    CasCoupes{"46,XY,del(5)(p14)", "del(5)", {{1, 0}}},
                    CasCoupes{"46,XX,del(3)(q26)", "del(3)", {{0, 3}}},
                    CasCoupes{"46,XX,inv(3)(q21q26)", "inv(3)", {{0, 1}, {3, 1}, {3, 0}}},
                    CasCoupes{"46,XY,r(7)(p21q35)", "r(7)", {{1, 1}}},
                    CasCoupes{"46,X,i(X)(q10)", "i(X)", {{0, 0}, {0, 0}}},
                    CasCoupes{"45,XX,der(14;21)(q10;q10)", "der(14;21)", {{0, 0}, {0, 0}}},
                    CasCoupes{"46,XY,add(7)(q22)", "add(7)", {{0, 1}, {0, 0}}},
                    CasCoupes{"46,XX,ins(2)(p13q21q31)", "ins(2)", {{0, 1}, {1, 1}, {1, 1}, {1, 0}}},
                    CasCoupes{"45,XY,dic(9;20)(p13;q11.2)", "dic(9;20)", {{0, 1}, {1, 0}}}));

// A segment keeps each band's part on its side of a break: 3q26 (3q26.1 to 3q26.3, 9639 to 10702 on the
// document) is cut at its middle, 10170.5, within 3q26.2 (10147 to 10269); 3q21 (7389 to 7926) at 7657.5.
TEST(IscnConstruction, KeepsThePartOfACutBandOnEachSide)
{
    const CaryotypeConstruit k = Construit("46,XX,inv(3)(q21q26)");
    ASSERT_TRUE(k.Valide());
    const ChromosomeConstruit *inv = nullptr;
    for (const ChromosomeConstruit &c : k.Lignes[0].Chromosomes)
        if (c.Nom == "inv(3)")
            inv = &c;
    ASSERT_NE(inv, nullptr);
    ASSERT_EQ(inv->Segments.size(), 3u);
    const auto texte = [](const BandeGardee &b) {
        return (b.Bras == bcLong ? "q" : "p") + NomBandeIscn(*b.Bande);
    };

    // 3pter→3q21: 3q21's upper half.
    const std::vector<BandeGardee> haut = BandesGardees(inv->Segments[0]);
    ASSERT_FALSE(haut.empty());
    EXPECT_EQ(texte(haut.back()), "q21");
    EXPECT_DOUBLE_EQ(haut.back().Debut, 0);
    EXPECT_DOUBLE_EQ(haut.back().Fin, 268.5);

    // 3q26→3q21 read upwards: 3q26.2's part above the middle, 3q26.1 whole, …, 3q21's lower half.
    const std::vector<BandeGardee> milieu = BandesGardees(inv->Segments[1]);
    std::vector<std::string> noms;
    for (const BandeGardee &b : milieu)
        noms.push_back(texte(b));
    EXPECT_EQ(noms, (std::vector<std::string>{"q26.2", "q26.1", "q25", "q24", "q23", "q22", "q21"}));
    EXPECT_DOUBLE_EQ(milieu.front().Debut, 0);
    EXPECT_DOUBLE_EQ(milieu.front().Fin, 23.5);
    EXPECT_DOUBLE_EQ(milieu[1].Fin - milieu[1].Debut, 508);
    EXPECT_DOUBLE_EQ(milieu.back().Debut, 268.5);
    EXPECT_DOUBLE_EQ(milieu.back().Fin, 537);

    // 3q26→3qter: 3q26.2's part below the middle, then 3q26.3 whole; 3q26.1 lies wholly above.
    const std::vector<BandeGardee> bas = BandesGardees(inv->Segments[2]);
    ASSERT_GE(bas.size(), 2u);
    EXPECT_EQ(texte(bas[0]), "q26.2");
    EXPECT_DOUBLE_EQ(bas[0].Debut, 23.5);
    EXPECT_DOUBLE_EQ(bas[0].Fin, 122);
    EXPECT_EQ(texte(bas[1]), "q26.3");
    EXPECT_DOUBLE_EQ(bas[1].Fin - bas[1].Debut, 433);
}

} // namespace
} // namespace caryo::iscn
