// Meiosis of karyotypes built by hand on a human-like species (22 autosomes, X and Y): the two divisions, the
// gametes and their formulas, non-disjunction in either division, the zygotes of abnormal gametes.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/store.h"
#include "karyotype_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace caryo;

namespace {

// Seeds 0 to 39 are run for each case. The seed may change which homologue goes to which cell, but
// the checks have to hold for each seed.
constexpr std::uint32_t NombreGraines = 40;

// The species karyotype, its chromosomes read into it as a document's are, and its male and female.
class Humain
{
public:
    // espece_ is taken from d_ in the initialiser list, so d_ has to be constructed first; the
    // order of the private members sees to that.
    Humain() : espece_(d_.NouveauCaryotype())
    {
        // The flags and the sex system are set before the male and female are derived from the
        // species at the end of the constructor.
        espece_->CaryoEspece = true;
        espece_->EspeceDiploide = true;
        espece_->TypeDetSexe = tsXY;
        espece_->ChromSexDet = 'Y';
        espece_->Espece = test::EspeceNommee("homme", "Homo", "sapiens");
        for (int n = 1; n <= 22; ++n)
            d_.NouveauChromosome(espece_)->Nom = std::to_string(n);
        for (const char *l : {"X", "Y"})
            d_.NouveauChromosome(espece_)->Nom = l;
        // Taken only once the list holds its 24 chromosomes (1 to 22, X, Y), since both parents
        // are drawn from that list.
        male_ = espece_->CaryoMale();
        femelle_ = espece_->CaryoFemelle();
    }

    const TCaryotype &Espece() const { return *espece_; }
    const TCaryotype &Male() const { return *male_; }
    const TCaryotype &Femelle() const { return *femelle_; }

private:
    // Keep d_ first: members are built in the order of declaration and destroyed in reverse.
    // espece_ is a plain pointer obtained from d_ and is not deleted here, while male_ and
    // femelle_ are owned and go before d_ does.
    DonneesKyx d_;
    TCaryotype *espece_;
    std::unique_ptr<TCaryotype> male_, femelle_;
};

// With the default arguments this is a normal meiosis. The pair's name matters only when a
// division is told to fail: naming an absent pair with Aucune is accepted, as the test of refusals
// checks.
ResultatMeiose Divise(const TCaryotype &parent, std::uint32_t graine,
                      DivisionFautive division = DivisionFautive::Aucune, const std::string &paire = {})
{
    OptionsMeiose o;
    o.Graine = graine;
    o.Division = division;
    o.Paire = paire;
    return caryo::Meiose(parent, o);
}

// Sorted, because the place of a gamete among the four depends on the seed. Expected lists must be
// written in the same string order, such as "22,X,-21" before "23,X" before "24,X,+21".
std::vector<std::string> Formules(const ResultatMeiose &r)
{
    std::vector<std::string> f;
    for (const GameteMeiose &g : r.Gametes)
        f.push_back(g.Formule);
    std::sort(f.begin(), f.end());
    return f;
}

// The marks of the gamete's chromosomes of one meiotic pair ("21", or "XY" for the X and the Y), sorted.
std::string MarquesDeLaPaire(const TCaryotype &g, const std::string &paire)
{
    // The length of the result is the number of copies: "" for none, "a" for one, "ab" for both
    // homologues, "aa" for two copies of the same one. Homologue(i) is the mark of the chromosome
    // at place i in the list, so both are read with one index.
    std::string s;
    for (std::size_t i = 0; i < g.ListeChromosomes.size(); ++i)
        if (PaireDeMeiose(g.ListeChromosomes[i]->Nom) == paire)
            s += g.Homologue(i);
    // Without the sort, "ba" and "ab" would count as different though the gamete holds the same
    // two homologues.
    std::sort(s.begin(), s.end());
    return s;
}

// Gives a string, to be compared with the marks of a pair; a caller that wants the character takes
// its first element. Anything but 'a' gives "a".
std::string Autre(char m)
{
    return std::string(1, m == 'a' ? 'b' : 'a');
}

struct CasNonDisjonction
{
    const char *Quoi;
    bool Male;
    const char *Paire; // as the options name it
    // The key under which the marks are collected. It differs from the name above for the sex
    // chromosomes: "X", "Y" and "x" all go with "XY".
    const char *PaireDeMeiose;
    DivisionFautive Division;
    // The gametes' formulas, sorted, for each way the seed may go.
    std::vector<std::vector<std::string>> Formules;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its label; without it
// a failure would show the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const CasNonDisjonction &c)
{
    return os << c.Quoi;
}

class NonDisjonction : public ::testing::TestWithParam<CasNonDisjonction>
{
};

// Checks the formulas first, which tell how many chromosomes each gamete has, then the marks,
// which tell where they came from. Gametes 0 and 1 come from first-division cell 0, gametes 2 and
// 3 from cell 1, and the index arithmetic below rests on that order.
TEST_P(NonDisjonction, GametesAndHomologues)
{
    const CasNonDisjonction &cas = GetParam();
    const Humain h;
    const TCaryotype &parent = cas.Male ? h.Male() : h.Femelle();
    for (std::uint32_t graine = 0; graine < NombreGraines; ++graine) {
        SCOPED_TRACE(graine);
        const ResultatMeiose r = Divise(parent, graine, cas.Division, cas.Paire);
        // Assertions rather than expectations: the code below indexes the four gametes and would
        // read out of range on a refused meiosis.
        ASSERT_TRUE(r.Valide());
        ASSERT_EQ(r.Gametes.size(), 4u);
        const std::vector<std::string> formules = Formules(r);
        // The four formulas must match one whole alternative, so a mix of two is refused. A male
        // needs two for chromosome 21, as the seed decides whether the X or the Y shares a cell
        // with the extra copy.
        EXPECT_NE(std::find(cas.Formules.begin(), cas.Formules.end(), formules), cas.Formules.end())
            << ::testing::PrintToString(formules);

        std::vector<std::string> marques;
        for (const GameteMeiose &g : r.Gametes)
            marques.push_back(MarquesDeLaPaire(*g.Caryotype, cas.PaireDeMeiose));
        // The gamete with both copies and the one with none come from one first-division cell.
        const auto deux =
            std::find_if(marques.begin(), marques.end(), [](const std::string &m) { return m.size() == 2; });
        // Checked before the iterator is turned into an index; end() would give 4, which is no
        // gamete.
        ASSERT_NE(deux, marques.end());
        const std::size_t i = static_cast<std::size_t>(deux - marques.begin());
        // Flipping the low bit gives the other gamete of the same first-division cell, flipping
        // bit 1 moves to the other cell. For i = 2, the sister is 3, and i ^ 2 and soeur ^ 2 are 0
        // and 1.
        const std::size_t soeur = i ^ 1u;
        if (cas.Division == DivisionFautive::MeioseI) {
            // Both different homologues in the two gametes of one cell, none in the other two.
            EXPECT_EQ(marques[i], "ab");
            EXPECT_EQ(marques[soeur], "ab");
            EXPECT_EQ(marques[i ^ 2u], "");
            EXPECT_EQ(marques[soeur ^ 2u], "");
            // i / 2 is the cell the gamete came from. That cell received both dyads of the failing
            // pair, 23 + 1 = 24, and the other one none, 23 - 1 = 22.
            EXPECT_EQ(r.MeioseI[i / 2].Chromosomes.size(), 24u);
            EXPECT_EQ(r.MeioseI[1 - i / 2].Chromosomes.size(), 22u);
        } else {
            // Two copies of one homologue, its sister cell none, the two normal gametes the other homologue.
            ASSERT_EQ(marques[i][0], marques[i][1]);
            EXPECT_EQ(marques[soeur], "");
            EXPECT_EQ(marques[i ^ 2u], Autre(marques[i][0]));
            EXPECT_EQ(marques[soeur ^ 2u], Autre(marques[i][0]));
            // When only the second division fails, the first has parted the pairs normally, hence
            // 23 dyads in each cell.
            EXPECT_EQ(r.MeioseI[0].Chromosomes.size(), 23u);
            EXPECT_EQ(r.MeioseI[1].Chromosomes.size(), 23u);
        }
    }
}

using V = std::vector<std::string>;

// In "male 21 MII" the failing cell holds, say, the X: its gametes are 22,X,-21 and 24,X,+21, and
// the other cell gives 23,Y twice. Naming X or Y in a male fails the same pair, so both
// first-division cases expect the same formulas; "x" checks that case is ignored. The tests are
// named by index because GoogleTest allows no spaces in a name, and the labels have some.
INSTANTIATE_TEST_SUITE_P(
    Humain, NonDisjonction,
    ::testing::Values(
        CasNonDisjonction{"female 21 MI",
                          false,
                          "21",
                          "21",
                          DivisionFautive::MeioseI,
                          {V{"22,X,-21", "22,X,-21", "24,X,+21", "24,X,+21"}}},
        CasNonDisjonction{"female 21 MII",
                          false,
                          "21",
                          "21",
                          DivisionFautive::MeioseII,
                          {V{"22,X,-21", "23,X", "23,X", "24,X,+21"}}},
        CasNonDisjonction{"male 21 MI",
                          true,
                          "21",
                          "21",
                          DivisionFautive::MeioseI,
                          {V{"22,X,-21", "22,X,-21", "24,Y,+21", "24,Y,+21"},
                           V{"22,Y,-21", "22,Y,-21", "24,X,+21", "24,X,+21"}}},
        CasNonDisjonction{
            "male 21 MII",
            true,
            "21",
            "21",
            DivisionFautive::MeioseII,
            {V{"22,X,-21", "23,Y", "23,Y", "24,X,+21"}, V{"22,Y,-21", "23,X", "23,X", "24,Y,+21"}}},
        CasNonDisjonction{
            "male X MI", true, "X", "XY", DivisionFautive::MeioseI, {V{"22", "22", "24,XY", "24,XY"}}},
        CasNonDisjonction{
            "male Y MI", true, "Y", "XY", DivisionFautive::MeioseI, {V{"22", "22", "24,XY", "24,XY"}}},
        CasNonDisjonction{"male X MII",
                          true,
                          "x",
                          "XY",
                          DivisionFautive::MeioseII,
                          {V{"22", "23,Y", "23,Y", "24,XX"}, V{"22", "23,X", "23,X", "24,YY"}}},
        CasNonDisjonction{
            "female X MI", false, "X", "XY", DivisionFautive::MeioseI, {V{"22", "22", "24,XX", "24,XX"}}},
        CasNonDisjonction{
            "female X MII", false, "X", "XY", DivisionFautive::MeioseII, {V{"22", "23,X", "23,X", "24,XX"}}}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

// The reference case, with no failing division: the shape of both divisions, the fields of each
// gamete, then the parting of each autosome pair.
TEST(Meiose, SansErreurChaquePaireSePartageEntreLesQuatreGametes)
{
    const Humain h;
    for (const bool male : {true, false}) {
        const TCaryotype &parent = male ? h.Male() : h.Femelle();
        for (std::uint32_t graine = 0; graine < NombreGraines; ++graine) {
            SCOPED_TRACE(graine);
            const ResultatMeiose r = Divise(parent, graine);
            ASSERT_TRUE(r.Valide());
            ASSERT_EQ(r.MeioseI.size(), 2u);
            ASSERT_EQ(r.MeioseII.size(), 4u);
            ASSERT_EQ(r.Gametes.size(), 4u);
            EXPECT_TRUE(r.Chromosomes.empty());
            EXPECT_EQ(Formules(r),
                      male ? V({"23,X", "23,X", "23,Y", "23,Y"}) : V({"23,X", "23,X", "23,X", "23,X"}));

            // Each first-division cell has one dyad of each pair, two sister chromatids of one member.
            for (const CelluleMeiose &cellule : r.MeioseI) {
                ASSERT_EQ(cellule.Chromosomes.size(), 23u);
                for (const ChromosomeMeiose &c : cellule.Chromosomes) {
                    ASSERT_EQ(c.Chromatides.size(), 2u);
                    // The two chromatids are the same chromosome with the same mark because
                    // nothing is exchanged here, which the empty list of chiasmas confirms.
                    EXPECT_EQ(c.Chromatides[0].Chromosome, c.Chromatides[1].Chromosome);
                    EXPECT_EQ(c.Chromatides[0].Homologue, c.Chromatides[1].Homologue);
                    EXPECT_TRUE(c.Chiasmas.empty());
                }
            }
            // Second-division cell k and gamete k describe the same chromosomes at the same
            // places, so they are compared index by index. The chromosomes are compared by
            // pointer: the gamete lists the very object the chromatid refers to.
            for (std::size_t k = 0; k < 4; ++k) {
                const TCaryotype &g = *r.Gametes[k].Caryotype;
                const CelluleMeiose &cellule = r.MeioseII[k];
                ASSERT_EQ(cellule.Chromosomes.size(), g.ListeChromosomes.size());
                for (std::size_t i = 0; i < g.ListeChromosomes.size(); ++i) {
                    ASSERT_EQ(cellule.Chromosomes[i].Chromatides.size(), 1u);
                    EXPECT_EQ(cellule.Chromosomes[i].Chromatides[0].Chromosome, g.ListeChromosomes[i]);
                    EXPECT_EQ(cellule.Chromosomes[i].Chromatides[0].Homologue, g.Homologue(i));
                }
                const std::string &f = r.Gametes[k].Formule;
                // The number in the name counts from 1, so gamete 0 with formula 23,X is "Gamète 1
                // : 23,X". The same formula must be found in the short name, in the stored formula
                // and when worked out afresh from the chromosomes.
                EXPECT_EQ(g.Nom, "Gamète " + std::to_string(k + 1) + " : " + f);
                EXPECT_EQ(g.NomCourt, f);
                EXPECT_EQ(g.FormuleChrom, f);
                EXPECT_EQ(FormuleDuCaryotype(g), f);
                // Mode stays empty and Equilibre false on these gametes, although their sets are
                // complete.
                EXPECT_TRUE(r.Gametes[k].Mode.empty());
                EXPECT_FALSE(r.Gametes[k].Equilibre);
                EXPECT_FALSE(g.CaryoEspece);
                EXPECT_FALSE(g.Comparaison);
                EXPECT_FALSE(g.Diploide());
                EXPECT_TRUE(EstLaMemeEspece(g.Espece, parent.Espece));
                EXPECT_EQ(g.TypeDetSexe, parent.TypeDetSexe);
                // In the parent's order: the autosomes by number, then the sex chromosome.
                for (std::size_t i = 0; i < 22; ++i)
                    EXPECT_EQ(g.ListeChromosomes[i]->Nom, std::to_string(i + 1));
            }
            // Two gametes of one cell carry one member of each pair, the other two the other.
            for (int n = 1; n <= 22; ++n) {
                const std::string paire = std::to_string(n);
                // Left unsorted on purpose: the place in the string tells the gamete, hence the
                // cell. "aabb" and "bbaa" pass, "abab" would mean that homologues parted in the
                // second division.
                std::string m;
                for (const GameteMeiose &g : r.Gametes)
                    m += MarquesDeLaPaire(*g.Caryotype, paire);
                ASSERT_EQ(m.size(), 4u) << paire;
                EXPECT_EQ(m[0], m[1]) << paire;
                EXPECT_EQ(m[2], m[3]) << paire;
                EXPECT_NE(m[0], m[2]) << paire;
            }
        }
    }
}

TEST(Meiose, LesPairesSeSeparentIndependamment)
{
    // Over the seeds, the first gamete has as often its two pairs' members of one parent as of both: each
    // pair parts on its own draw. Counted on every pair against the first.
    const Humain h;
    std::map<int, int> memeParent;
    int pereDuPremier = 0;
    // An even draw gives about 200 out of 400, with a standard deviation of 10 (the square root of
    // 400 / 4), so the bounds of 150 and 250 lie five deviations away. The seeds are fixed, so the
    // outcome is the same on each run.
    constexpr std::uint32_t graines = 400;
    for (std::uint32_t graine = 0; graine < graines; ++graine) {
        const ResultatMeiose r = Divise(h.Femelle(), graine);
        const TCaryotype &g = *r.Gametes[0].Caryotype;
        pereDuPremier += g.Homologue(0) == 'a';
        // Autosome n stands at index n - 1 of a gamete. The count starts at 2 because pair 1 is
        // the one compared against.
        for (int n = 2; n <= 22; ++n)
            memeParent[n] += g.Homologue(static_cast<std::size_t>(n - 1)) == g.Homologue(0);
    }
    EXPECT_GT(pereDuPremier, 150);
    EXPECT_LT(pereDuPremier, 250);
    for (const auto &[n, compte] : memeParent) {
        EXPECT_GT(compte, 150) << n;
        EXPECT_LT(compte, 250) << n;
    }
}

// The trace lists the gametes in order with the mark of each chromosome, so two traces are equal
// only if each homologue went to the same gamete, which the formulas alone would not show.
TEST(Meiose, UneGraineDonneToujoursLaMemeMeiose)
{
    const Humain h;
    auto trace = [](const ResultatMeiose &r) {
        std::string t;
        for (const GameteMeiose &g : r.Gametes) {
            t += g.Formule + ":";
            for (std::size_t i = 0; i < g.Caryotype->ListeChromosomes.size(); ++i)
                t += g.Caryotype->Homologue(i);
            t += ";";
        }
        return t;
    };
    const std::string premiere = trace(Divise(h.Male(), 12345, DivisionFautive::MeioseII, "21"));
    EXPECT_EQ(trace(Divise(h.Male(), 12345, DivisionFautive::MeioseII, "21")), premiere);
    int differentes = 0;
    for (std::uint32_t graine = 0; graine < 10; ++graine)
        differentes += trace(Divise(h.Male(), graine, DivisionFautive::MeioseII, "21")) != premiere;
    // One of the ten other seeds may fall on the same trace by chance; more than one would mean
    // that the seed hardly counts.
    EXPECT_GE(differentes, 9);
}

// With the marks removed, the meiosis must still tell the two members of a pair apart, one as 'a'
// and one as 'b'. The parent is a copy, so the fixture keeps its own marks.
TEST(Meiose, UnParentQuiNeDitPasSesHomologuesLesDitDansLOrdre)
{
    const Humain h;
    TCaryotype parent = h.Femelle();
    parent.Homologues.clear();
    const ResultatMeiose r = Divise(parent, 7);
    ASSERT_TRUE(r.Valide());
    for (int n = 1; n <= 22; ++n) {
        std::string m;
        for (const GameteMeiose &g : r.Gametes)
            m += MarquesDeLaPaire(*g.Caryotype, std::to_string(n));
        // Sorted here, since the seed decides which cell gets which member; only the two of each
        // mark are asked for.
        std::sort(m.begin(), m.end());
        EXPECT_EQ(m, "aabb") << n;
    }
}

TEST(Meiose, UnTrivalentSePartageDeuxContreUn)
{
    // 47,XX,+21 built by hand: a third 21, told as the mother's.
    const Humain h;
    TCaryotype parent = h.Femelle();
    // In the parent the two members of a pair stand side by side, so the first 21 is at 2 * (21 -
    // 1) = 40. The name is checked before the pointer is used.
    TChromosome *vingtEtUn = parent.ListeChromosomes[40];
    ASSERT_EQ(vingtEtUn->Nom, "21");
    // The same chromosome object is listed a second time, at the end and away from its pair. A
    // mark has to be added with it, as the list and the marks are read with one index.
    parent.ListeChromosomes.push_back(vingtEtUn);
    parent.Homologues.push_back('b');
    for (std::uint32_t graine = 0; graine < NombreGraines; ++graine) {
        const ResultatMeiose r = Divise(parent, graine);
        ASSERT_TRUE(r.Valide());
        // Two go to one cell and one to the other: the first gives 24,X,+21 twice, the second 23,X
        // twice.
        EXPECT_EQ(Formules(r), V({"23,X", "23,X", "24,X,+21", "24,X,+21"})) << graine;
        // When the first division fails, all three go to one cell, whose gametes have 22 + 3 = 25
        // chromosomes; the other two gametes have 22.
        const ResultatMeiose tous = Divise(parent, graine, DivisionFautive::MeioseI, "21");
        EXPECT_EQ(Formules(tous), V({"22,X,-21", "22,X,-21", "25,X,+21,+21", "25,X,+21,+21"})) << graine;
    }
}

TEST(Meiose, Refus)
{
    const Humain h;
    const auto gamete = h.Male().CaryoGamete("Y");
    // Two gametes of the same male fuse into a comparison, whereas a male and a female gamete make
    // a zygote, as a later test checks. The flag is asserted first so that the case below tests
    // what its label says.
    const auto comparaison = h.Male().CaryoGamete("X")->FusionCaryotypes(*gamete);
    ASSERT_TRUE(comparaison->Comparaison);
    struct Cas
    {
        const char *Quoi;
        const TCaryotype *Parent;
        DivisionFautive Division;
        const char *Paire;
        CodeMeiose Code;
        std::vector<std::string> Arguments;
    };
    // The table holds plain pointers into the gamete and the comparison above, which must stay
    // alive while it is read. For an absent pair, the error carries the name as it was asked, even
    // an empty one.
    const Cas cas[] = {
        {"species", &h.Espece(), DivisionFautive::Aucune, "", CodeMeiose::PasDiploide, {}},
        {"gamete", gamete.get(), DivisionFautive::Aucune, "", CodeMeiose::PasDiploide, {}},
        {"comparison", comparaison.get(), DivisionFautive::Aucune, "", CodeMeiose::PasDiploide, {}},
        {"no Y in a female", &h.Femelle(), DivisionFautive::MeioseI, "Y", CodeMeiose::PaireAbsente, {"Y"}},
        {"no 23", &h.Male(), DivisionFautive::MeioseII, "23", CodeMeiose::PaireAbsente, {"23"}},
        {"no pair named", &h.Male(), DivisionFautive::MeioseI, "", CodeMeiose::PaireAbsente, {""}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Quoi);
        const ResultatMeiose r = Divise(*c.Parent, 1, c.Division, c.Paire);
        // The error is read only after this has stopped the test on a valid result.
        ASSERT_FALSE(r.Valide());
        EXPECT_EQ(r.Erreur->Code, c.Code);
        EXPECT_EQ(r.Erreur->Arguments, c.Arguments);
        EXPECT_TRUE(r.Gametes.empty());
    }
    // A pair named without a failing division is no fault.
    EXPECT_TRUE(Divise(h.Femelle(), 1, DivisionFautive::Aucune, "Y").Valide());

    const ResultatMeiose normal = Segregation(h.Male());
    ASSERT_FALSE(normal.Valide());
    EXPECT_EQ(normal.Erreur->Code, CodeMeiose::SansTranslocation);
    // The species has no translocation either, yet it is refused as not diploid: that reason comes
    // before the lack of a translocation.
    EXPECT_EQ(Segregation(h.Espece()).Erreur->Code, CodeMeiose::PasDiploide);
}

// The first gamete of a meiosis whose formula is the one asked.
const GameteMeiose *GameteDeFormule(const ResultatMeiose &r, const std::string &formule)
{
    // The pointer leads into r.Gametes, so the result must outlive it; null when no gamete has the
    // formula.
    for (const GameteMeiose &g : r.Gametes)
        if (g.Formule == formule)
            return &g;
    return nullptr;
}

// Fuses an abnormal gamete with a normal one of the other sex and checks the formula of the zygote
// and the origin of each of its chromosomes.
TEST(Meiose, ZygotesDeGametesAnormaux)
{
    const Humain h;
    const auto spermY = h.Male().CaryoGamete("Y");
    const auto ovule = h.Femelle().CaryoGamete("X");
    const ResultatMeiose trisomique = Divise(h.Femelle(), 3, DivisionFautive::MeioseI, "21");
    const ResultatMeiose sansSexuel = Divise(h.Male(), 3, DivisionFautive::MeioseI, "X");
    struct Cas
    {
        const char *Quoi;
        const GameteMeiose *Gamete;
        const TCaryotype *Autre;
        const char *Zygote;
        char MarqueDuGamete; // the meiosis gamete's chromosomes in the zygote
    };
    // In the zygote a mark tells the parent: 'a' for what the male gave, 'b' for what the female
    // gave. The marks the gamete carried from its own meiosis, a mixture of both, are not kept.
    const Cas cas[] = {
        {"Down", GameteDeFormule(trisomique, "24,X,+21"), spermY.get(), "47,XY,+21", 'b'},
        {"Turner", GameteDeFormule(sansSexuel, "22"), ovule.get(), "45,X", 'a'},
        {"Klinefelter", GameteDeFormule(sansSexuel, "24,XY"), ovule.get(), "47,XXY", 'a'},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Quoi);
        ASSERT_NE(c.Gamete, nullptr);
        const auto zygote = c.Gamete->Caryotype->FusionCaryotypes(*c.Autre);
        EXPECT_FALSE(zygote->Comparaison);
        EXPECT_EQ(FormuleDuCaryotype(*zygote), c.Zygote);
        // The list alternates the two gametes, this one first.
        const std::size_t n = c.Gamete->Caryotype->ListeChromosomes.size();
        for (std::size_t i = 0; i < zygote->ListeChromosomes.size(); ++i) {
            // Pairs of places alternate as long as both gametes have chromosomes left; the rest
            // belongs to the longer one. For Down, 24 and 23 give 46 alternating places and index
            // 46 is the gamete's. For Turner, 22 and 23 give 44, and index 44 is the ovum's.
            const bool duGamete = i < 2 * std::min(n, c.Autre->ListeChromosomes.size())
                                      ? i % 2 == 0
                                      : n > c.Autre->ListeChromosomes.size();
            EXPECT_EQ(zygote->Homologue(i), duGamete ? c.MarqueDuGamete : Autre(c.MarqueDuGamete)[0]) << i;
        }
    }
}

} // namespace
