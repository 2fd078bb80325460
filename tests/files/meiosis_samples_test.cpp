// Meiosis and segregation of the sample species' karyotypes: translocation carriers made from their formula
// on the human document, a trisomic parent, and crossing-over on the mouse's genetic maps.
#include "biology/chromosome.h"
#include "biology/genetic_map.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/naming.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace caryo {
namespace {

using iscn::test::Echantillon;

const TCaryotype &Humain()
{
    return Echantillon("homo-sapiens-400.XKyx");
}

// The karyotype of a one-line formula on the human sample, kept with its rearranged chromosomes.
iscn::LigneDeFormule DeFormule(const std::string &formule)
{
    // A formula that is not valid is reported without stopping the test, and a result of several
    // lines gives an empty line with no report here. Callers must therefore assert that Caryotype
    // is set before they dereference it.
    iscn::CaryotypesFormule f = iscn::CaryotypesDeFormule(formule, Humain());
    EXPECT_TRUE(f.Valide()) << formule;
    if (!f.Valide() || f.Lignes.size() != 1)
        return {};
    return std::move(f.Lignes.front());
}

// Gathers the options of one meiosis so that a test names only what it varies. By default there is
// no crossing-over, no faulty division and no pair named; the seed has no default, so each call
// chooses its own and stays repeatable.
ResultatMeiose Divise(const TCaryotype &parent, std::uint32_t graine, bool crossingOver = false,
                      DivisionFautive division = DivisionFautive::Aucune, const std::string &paire = {})
{
    OptionsMeiose o;
    o.Graine = graine;
    o.CrossingOver = crossingOver;
    o.Division = division;
    o.Paire = paire;
    return Meiose(parent, o);
}

// One expected gamete: the way the complex parted, whether the result is balanced, and the
// formula, which must match the recorded text, the karyotype's names and a formula computed
// afresh.
struct GameteAttendu
{
    const char *Mode;
    bool Equilibre;
    const char *Formule;
};

// A carrier and the gametes expected from it. The order of Gametes matters, since the test
// compares them with the result index by index and also expects the number k + 1 in each name.
struct CasSegregation
{
    const char *Porteur;
    std::vector<std::string> PairesDuComplexe; // as PaireDeMeiose names them
    std::vector<GameteAttendu> Gametes;
};

// GoogleTest finds this operator through the type's namespace and prints a failing case as the
// carrier's formula rather than as raw bytes.
std::ostream &operator<<(std::ostream &os, const CasSegregation &c)
{
    return os << c.Porteur;
}

class SegregationDUnPorteur : public ::testing::TestWithParam<CasSegregation>
{
};

TEST_P(SegregationDUnPorteur, EachGameteKindOnce)
{
    const CasSegregation &cas = GetParam();
    const iscn::LigneDeFormule porteur = DeFormule(cas.Porteur);
    ASSERT_TRUE(porteur.Caryotype);
    // Segregation lists the possible gametes instead of drawing one meiosis from a seed, so the
    // result is valid while both lists of division cells stay empty.
    const ResultatMeiose r = Segregation(*porteur.Caryotype);
    ASSERT_TRUE(r.Valide());
    EXPECT_TRUE(r.MeioseI.empty());
    EXPECT_TRUE(r.MeioseII.empty());
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same k.
    ASSERT_EQ(r.Gametes.size(), cas.Gametes.size());
    for (std::size_t k = 0; k < cas.Gametes.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const GameteMeiose &g = r.Gametes[k];
        const GameteAttendu &attendu = cas.Gametes[k];
        EXPECT_EQ(g.Mode, attendu.Mode);
        EXPECT_EQ(g.Equilibre, attendu.Equilibre);
        EXPECT_EQ(g.Formule, attendu.Formule);
        // The formula is worked out again from the gamete's chromosomes, so a recorded text that
        // no longer agrees with the actual list is caught.
        EXPECT_EQ(FormuleDuCaryotype(*g.Caryotype), attendu.Formule);
        EXPECT_EQ(g.Caryotype->Nom,
                  "Gamète " + std::to_string(k + 1) + " (" + attendu.Mode + ") : " + attendu.Formule);
        EXPECT_EQ(g.Caryotype->NomCourt, attendu.Formule);
        EXPECT_EQ(g.Caryotype->FormuleChrom, attendu.Formule);
        // Every other pair gives its 'a' member; the complex's chromosomes keep their marks.
        const TCaryotype &k2 = *g.Caryotype;
        // Homologues runs parallel to ListeChromosomes, one mark for each chromosome. The loop
        // reads both at the same index, so their lengths are checked first.
        ASSERT_EQ(k2.Homologues.size(), k2.ListeChromosomes.size());
        for (std::size_t i = 0; i < k2.ListeChromosomes.size(); ++i) {
            // For the carrier 45,XX,der(14;21)(q10;q10), a free 14 or 21 is expected as 'a' and
            // the der(14;21) as 'b', because its Anomalie is not empty. A chromosome whose pair
            // lies outside the complex must be 'a' whatever its Anomalie says.
            const TChromosome *c = k2.ListeChromosomes[i];
            const std::string paire = PaireDeMeiose(c->Nom);
            if (std::find(cas.PairesDuComplexe.begin(), cas.PairesDuComplexe.end(), paire) ==
                cas.PairesDuComplexe.end())
                EXPECT_EQ(k2.Homologue(i), 'a') << c->Nom;
            else
                EXPECT_EQ(k2.Homologue(i), c->Anomalie.empty() ? 'a' : 'b') << c->Nom;
        }
    }
}

// The number of gametes follows from the chromosomes in the complex: each goes to one pole or the
// other, less the two cases where all go together. Three chromosomes give 2^3 - 2 = 6 gametes and
// four give 2^4 - 2 = 14. Entries come in complementary pairs: "22,X,-21" holds the free 14 alone,
// and the entry before it holds the der(14;21) and the 21.
INSTANTIATE_TEST_SUITE_P(
    Humain400, SegregationDUnPorteur,
    ::testing::Values(CasSegregation{"45,XX,der(14;21)(q10;q10)",
                                     {"14", "21"},
                                     {{"alterne", true, "23,X"},
                                      {"alterne", true, "22,X,der(14;21)(q10;q10)"},
                                      {"adjacent-1", false, "23,X,der(14;21)(q10;q10),+21"},
                                      {"adjacent-1", false, "22,X,-21"},
                                      {"adjacent-2", false, "23,X,+14,der(14;21)(q10;q10)"},
                                      {"adjacent-2", false, "22,X,-14"}}},
                      // In a male carrier the other pairs give their 'a' member: the Y.
                      CasSegregation{"45,XY,rob(13;14)(q10;q10)",
                                     {"13", "14"},
                                     {{"alterne", true, "23,Y"},
                                      {"alterne", true, "22,Y,rob(13;14)(q10;q10)"},
                                      {"adjacent-1", false, "23,Y,rob(13;14)(q10;q10),+14"},
                                      {"adjacent-1", false, "22,Y,-14"},
                                      {"adjacent-2", false, "23,Y,+13,rob(13;14)(q10;q10)"},
                                      {"adjacent-2", false, "22,Y,-13"}}},
                      CasSegregation{"46,XY,t(11;22)(q23;q11.2)",
                                     {"11", "22"},
                                     {{"alterne", true, "23,Y"},
                                      {"alterne", true, "23,Y,t(11;22)(q23;q11.2)"},
                                      {"adjacent-1", false, "23,Y,der(22)t(11;22)(q23;q11.2)"},
                                      {"adjacent-1", false, "23,Y,der(11)t(11;22)(q23;q11.2)"},
                                      {"adjacent-2", false, "23,Y,+der(11)t(11;22)(q23;q11.2),-22"},
                                      {"adjacent-2", false, "23,Y,-11,+der(22)t(11;22)(q23;q11.2)"},
                                      {"3:1", false, "22,Y,-22"},
                                      {"3:1", false, "24,Y,t(11;22)(q23;q11.2),+22"},
                                      {"3:1", false, "22,Y,-11"},
                                      {"3:1", false, "24,Y,+11,t(11;22)(q23;q11.2)"},
                                      {"3:1", false, "22,Y,der(11)t(11;22)(q23;q11.2),-22"},
                                      {"3:1", false, "24,Y,+der(22)t(11;22)(q23;q11.2)"},
                                      {"3:1", false, "22,Y,-11,der(22)t(11;22)(q23;q11.2)"},
                                      {"3:1", false, "24,Y,+der(11)t(11;22)(q23;q11.2)"}}},
                      // The derivatives written one by one are the same quadrivalent.
                      CasSegregation{
                          "46,XX,der(11)t(11;22)(q23;q11.2),der(22)t(11;22)(q23;q11.2)",
                          {"11", "22"},
                          {{"alterne", true, "23,X"},
                           {"alterne", true, "23,X,der(11)t(11;22)(q23;q11.2),der(22)t(11;22)(q23;q11.2)"},
                           {"adjacent-1", false, "23,X,der(22)t(11;22)(q23;q11.2)"},
                           {"adjacent-1", false, "23,X,der(11)t(11;22)(q23;q11.2)"},
                           {"adjacent-2", false, "23,X,+der(11)t(11;22)(q23;q11.2),-22"},
                           {"adjacent-2", false, "23,X,-11,+der(22)t(11;22)(q23;q11.2)"},
                           {"3:1", false, "22,X,-22"},
                           {"3:1", false, "24,X,der(11)t(11;22)(q23;q11.2),+der(22)t(11;22)(q23;q11.2)"},
                           {"3:1", false, "22,X,-11"},
                           {"3:1", false, "24,X,+der(11)t(11;22)(q23;q11.2),der(22)t(11;22)(q23;q11.2)"},
                           {"3:1", false, "22,X,der(11)t(11;22)(q23;q11.2),-22"},
                           {"3:1", false, "24,X,+der(22)t(11;22)(q23;q11.2)"},
                           {"3:1", false, "22,X,-11,der(22)t(11;22)(q23;q11.2)"},
                           {"3:1", false, "24,X,+der(11)t(11;22)(q23;q11.2)"}}}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(Segregation, DeuxTranslocationsToutesLesCombinaisons)
{
    // Two independent complexes in one carrier: four chromosomes around 11 and 22 with 14
    // outcomes, and three around 14 and 21 with 6. Each outcome of one combines with each of the
    // other, which makes 84 gametes.
    const iscn::LigneDeFormule porteur = DeFormule("45,XX,der(14;21)(q10;q10),t(11;22)(q23;q11.2)");
    ASSERT_TRUE(porteur.Caryotype);
    const ResultatMeiose r = Segregation(*porteur.Caryotype);
    ASSERT_TRUE(r.Valide());
    ASSERT_EQ(r.Gametes.size(), 14u * 6u);
    std::set<std::string> formules, equilibres;
    for (const GameteMeiose &g : r.Gametes) {
        formules.insert(g.Formule);
        if (g.Equilibre)
            equilibres.insert(g.Formule);
        // Balanced only when both complexes part alternately.
        EXPECT_EQ(g.Equilibre, g.Mode == "alterne, alterne") << g.Formule;
    }
    // The set drops repeats, so equal sizes mean that no two of the 84 gametes share a formula.
    // Each complex has two alternate outcomes, which leaves 2 x 2 = 4 balanced formulas.
    EXPECT_EQ(formules.size(), r.Gametes.size());
    EXPECT_EQ(equilibres,
              (std::set<std::string>{"22,X,t(11;22)(q23;q11.2),der(14;21)(q10;q10)",
                                     "22,X,der(14;21)(q10;q10)", "23,X", "23,X,t(11;22)(q23;q11.2)"}));
    // This pins the order of the combinations. Index 2 keeps the first outcome of the 11;22
    // complex and takes the third of the 14;21 complex, so the second complex in the mode's text
    // varies fastest.
    EXPECT_EQ(r.Gametes[2].Caryotype->Nom, "Gamète 3 (alterne, adjacent-1) : 23,X,der(14;21)(q10;q10),+21");
}

TEST(Segregation, SansTranslocationEquilibree)
{
    // A derivative alone, an unbalanced Robertsonian karyotype, a trisomy: no carrier of a balanced one.
    for (const char *formule : {"46,XY,der(22)t(9;22)(q34;q11.2)", "46,XY,der(14;21)(q10;q10),+21",
                                "47,XY,+21", "46,XY,del(5)(p15.2)"}) {
        const iscn::LigneDeFormule k = DeFormule(formule);
        ASSERT_TRUE(k.Caryotype);
        const ResultatMeiose r = Segregation(*k.Caryotype);
        // Erreur is dereferenced on the next line, so a result that is unexpectedly valid has to
        // end the test here.
        ASSERT_FALSE(r.Valide()) << formule;
        EXPECT_EQ(r.Erreur->Code, CodeMeiose::SansTranslocation) << formule;
    }
}

TEST(Segregation, LeGameteAdjacentDonneUneTrisomie21ParTranslocation)
{
    // A balanced mother and a normal father: the test takes one unbalanced ovule, one normal
    // sperm, and joins them into a child with translocation trisomy 21.
    const iscn::LigneDeFormule mere = DeFormule("45,XX,der(14;21)(q10;q10)");
    const iscn::LigneDeFormule pere = DeFormule("46,XY");
    ASSERT_TRUE(mere.Caryotype && pere.Caryotype);
    const ResultatMeiose ovules = Segregation(*mere.Caryotype);
    ASSERT_TRUE(ovules.Valide());
    // The ovule is looked up by its formula, so this test does not depend on the order in which
    // Segregation lists the gametes. The assertion after it guards the dereference of the
    // iterator.
    const auto ovule = std::find_if(ovules.Gametes.begin(), ovules.Gametes.end(), [](const GameteMeiose &g) {
        return g.Formule == "23,X,der(14;21)(q10;q10),+21";
    });
    ASSERT_NE(ovule, ovules.Gametes.end());
    // A normal sperm from the father's own meiosis.
    const ResultatMeiose spermatozoides = Divise(*pere.Caryotype, 4);
    const auto sperme = std::find_if(spermatozoides.Gametes.begin(), spermatozoides.Gametes.end(),
                                     [](const GameteMeiose &g) { return g.Formule == "23,Y"; });
    ASSERT_NE(sperme, spermatozoides.Gametes.end());

    // Each gamete brings 23 chromosomes, so the zygote has the usual 46. It still carries the long
    // arm of 21 three times: on the mother's free 21, on her der(14;21) and on the father's 21,
    // which the formula shows as +21.
    const auto zygote = ovule->Caryotype->FusionCaryotypes(*sperme->Caryotype);
    EXPECT_FALSE(zygote->Comparaison);
    EXPECT_EQ(FormuleDuCaryotype(*zygote), "46,XY,der(14;21)(q10;q10),+21");
    // The zygote's 21s: the mother's free one and the father's; its der(14;21) is the mother's.
    for (std::size_t i = 0; i < zygote->ListeChromosomes.size(); ++i) {
        // In the zygote the mark tells the parent: 'b' for what came from the ovule and 'a' for
        // what came from the sperm. The ovule's X was an 'a' as a gamete and must be a 'b' here,
        // so the fusion has to mark chromosomes anew. The two free 21s share one name and cannot
        // be told apart by this test.
        const std::string &nom = zygote->ListeChromosomes[i]->Nom;
        if (nom == "der(14;21)" || nom == "X")
            EXPECT_EQ(zygote->Homologue(i), 'b') << nom;
        if (nom == "Y")
            EXPECT_EQ(zygote->Homologue(i), 'a');
    }
}

std::size_t Copies(const TCaryotype &k, const std::string &nom)
{
    // Names are compared whole, so a der(14;21) does not count as a 14 or as a 21.
    return static_cast<std::size_t>(std::count_if(k.ListeChromosomes.begin(), k.ListeChromosomes.end(),
                                                  [&nom](const TChromosome *c) { return c->Nom == nom; }));
}

TEST(MeioseDeFormule, UnTrivalentEtUnUnivalent)
{
    const iscn::LigneDeFormule trisomique = DeFormule("47,XY,+21");
    const iscn::LigneDeFormule robertsonien = DeFormule("45,XX,der(14;21)(q10;q10)");
    ASSERT_TRUE(trisomique.Caryotype && robertsonien.Caryotype);
    // The seed decides which chromosome goes where, while the sums below must hold for every draw.
    // Thirty seeds let the various arrangements turn up without fixing which seed gives which.
    for (std::uint32_t graine = 0; graine < 30; ++graine) {
        SCOPED_TRACE(graine);
        // The three 21s part 2:1, each division's cells alike.
        const ResultatMeiose r = Divise(*trisomique.Caryotype, graine);
        ASSERT_TRUE(r.Valide());
        std::vector<std::size_t> vingtEtUn;
        for (const GameteMeiose &g : r.Gametes)
            vingtEtUn.push_back(Copies(*g.Caryotype, "21"));
        // Gametes 0 and 1 come from one cell of the first division and 2 and 3 from the other.
        // With no faulty division the second one only parts sister chromatids, so both gametes of
        // a cell hold the same number of 21s.
        EXPECT_EQ(vingtEtUn[0], vingtEtUn[1]);
        EXPECT_EQ(vingtEtUn[2], vingtEtUn[3]);
        EXPECT_EQ(vingtEtUn[0] + vingtEtUn[2], 3u);
        // A sum of 3 alone would also accept a 3:0 split. The formula rules it out: a gamete
        // without exactly two 21s must read as a plain 23,X or 23,Y, which neither three copies
        // nor none would give.
        for (const GameteMeiose &g : r.Gametes)
            EXPECT_EQ(g.Formule, Copies(*g.Caryotype, "21") == 2
                                     ? "24," + g.Caryotype->ChromSexuels() + ",+21"
                                     : "23," + g.Caryotype->ChromSexuels());

        // The der(14;21) pairs with the 14; the lone 21 goes to one pole.
        const ResultatMeiose s = Divise(*robertsonien.Caryotype, graine);
        ASSERT_TRUE(s.Valide());
        std::vector<std::size_t> libres, derives;
        for (const GameteMeiose &g : s.Gametes) {
            libres.push_back(Copies(*g.Caryotype, "21"));
            derives.push_back(Copies(*g.Caryotype, "der(14;21)"));
            // Each gamete holds either the free 14 or the der(14;21), not both and not neither,
            // which shows that the two went to opposite poles.
            EXPECT_EQ(Copies(*g.Caryotype, "14") + derives.back(), 1u);
        }
        EXPECT_EQ(libres[0], libres[1]);
        EXPECT_EQ(libres[2], libres[3]);
        // One first-division cell receives the lone 21 and the other has none. Beside the 14 it
        // makes a normal gamete and leaves the der(14;21) alone; beside the der(14;21) it makes
        // the unbalanced pair of gametes.
        EXPECT_EQ(libres[0] + libres[2], 1u);
        EXPECT_EQ(derives[0] + derives[2], 1u);
    }
}

// Crossing-over on the mouse's maps.
class CrossingOverSouris : public ::testing::Test
{
protected:
    static const TCaryotype &Espece() { return Echantillon("mus-musculus-cartes.XKyx"); }

    // The map length of each autosome, by name.
    static std::map<std::string, Real> Longueurs()
    {
        // The length is the span of the chromosome's first map, Fin - Debut, in centimorgans.
        // Chromosomes without a map are skipped, and so are X and Y, since a male's X and Y are
        // expected to have no chiasma.
        std::map<std::string, Real> l;
        for (const TChromosome *c : Espece().ListeChromosomes)
            if (!c->ListeDonneesCartes.empty() && !EstChromosomeSexuel(c->Nom))
                l[c->Nom] = c->ListeDonneesCartes.front()->Fin - c->ListeDonneesCartes.front()->Debut;
        return l;
    }

    // The chiasmata of each bivalent, by its chromosome's name, and both dyads record the same ones.
    static std::map<std::string, std::vector<Real>> Chiasmas(const ResultatMeiose &r)
    {
        std::map<std::string, std::vector<Real>> parNom;
        for (const CelluleMeiose &cellule : r.MeioseI)
            for (const ChromosomeMeiose &c : cellule.Chromosomes) {
                const std::string &nom = c.Chromatides.front().Chromosome->Nom;
                // A bivalent's two dyads lie in different cells of the first division and share a
                // name. The first one met is stored; emplace leaves it alone when the second
                // arrives, whose list is then compared with it. A male's X and Y have different
                // names and get an entry each.
                const auto [it, nouveau] = parNom.emplace(nom, c.Chiasmas);
                if (!nouveau)
                    EXPECT_EQ(it->second, c.Chiasmas) << nom;
            }
        return parNom;
    }

    // The fixture is built anew for each test, so each one owns its two parents, while the species
    // they derive from is the shared sample.
    std::unique_ptr<TCaryotype> male_ = Espece().CaryoMale();
    std::unique_ptr<TCaryotype> femelle_ = Espece().CaryoFemelle();
};

TEST_F(CrossingOverSouris, UnChiasmaParCinquanteCentimorgansAuMoinsUn)
{
    const std::map<std::string, Real> longueurs = Longueurs();
    // The mouse has 19 pairs of autosomes. A map missing from the document would otherwise
    // silently shorten the checks that loop over these lengths.
    ASSERT_EQ(longueurs.size(), 19u);
    // Physical sizes, in the same unit as the chiasma positions, so that a position divided by the
    // size is a fraction of the chromosome. The centimorgan lengths above serve only to predict
    // how many chiasmata there are.
    std::map<std::string, Real> tailles;
    for (const TChromosome *c : Espece().ListeChromosomes)
        tailles[c->Nom] = c->ListeStructures.front()->Taille;
    // Enough meioses for the averages to settle within the tolerances below. The seeds are fixed,
    // 0 to 399, so the outcome is the same on every run.
    constexpr std::uint32_t graines = 400;
    std::map<std::string, std::size_t> total;
    std::vector<Real> fractions;
    for (std::uint32_t graine = 0; graine < graines; ++graine) {
        const ResultatMeiose r = Divise(*male_, graine, true);
        ASSERT_TRUE(r.Valide());
        for (const auto &[nom, chiasmas] : Chiasmas(r)) {
            if (nom == "X" || nom == "Y") {
                EXPECT_TRUE(chiasmas.empty()) << "the X and Y of a male";
                continue;
            }
            ASSERT_GE(chiasmas.size(), 1u) << nom;
            EXPECT_TRUE(std::is_sorted(chiasmas.begin(), chiasmas.end())) << nom;
            // A chiasma involves two of the four chromatids and so accounts for 50 cM of map. A
            // map no longer than that has just the one that every bivalent must have.
            if (longueurs.at(nom) <= 50)
                EXPECT_EQ(chiasmas.size(), 1u) << nom;
            total[nom] += chiasmas.size();
            for (const Real x : chiasmas) {
                const Real f = x / tailles.at(nom);
                EXPECT_GT(f, 0) << nom;
                EXPECT_LT(f, 1) << nom;
                fractions.push_back(f);
            }
        }
    }
    for (const auto &[nom, l] : longueurs) {
        // A map of 75 cM should average 1.5 chiasmata and one of 40 cM should average 1, not 0.8,
        // because of the minimum. A chromosome absent from all the meioses would read as 0 in
        // total and fail.
        const Real moyenne = static_cast<Real>(total[nom]) / graines;
        EXPECT_NEAR(moyenne, std::max<Real>(1, l / 50), 0.2) << nom << " (" << l << " cM)";
    }
    // Anywhere along the chromosome with equal chance: centred, both halves and every tenth hit.
    Real somme = 0;
    std::vector<std::size_t> dixiemes(10, 0);
    for (const Real f : fractions) {
        somme += f;
        // A fraction of 0.37 counts in tenth 3. The cap keeps the index inside the array for a
        // fraction of 1 or more, since EXPECT_LT above reports such a value without stopping the
        // test.
        ++dixiemes[std::min<std::size_t>(9, static_cast<std::size_t>(f * 10))];
    }
    EXPECT_NEAR(somme / static_cast<Real>(fractions.size()), 0.5, 0.02);
    for (std::size_t d = 0; d < 10; ++d)
        EXPECT_NEAR(static_cast<Real>(dixiemes[d]) / static_cast<Real>(fractions.size()), 0.1, 0.02) << d;
}

TEST_F(CrossingOverSouris, LesChromatidesRecombineesAlternentAChaqueChiasma)
{
    for (std::uint32_t graine = 0; graine < 30; ++graine) {
        SCOPED_TRACE(graine);
        const ResultatMeiose r = Divise(*femelle_, graine, true);
        ASSERT_TRUE(r.Valide());
        const std::map<std::string, std::vector<Real>> chiasmas = Chiasmas(r);
        // A female's two X have the same name and a map to recombine on, so they behave like an
        // autosome pair, unlike the X and Y of the male above.
        EXPECT_FALSE(chiasmas.at("X").empty()) << "the two X of a female";

        // Every chromatid of each bivalent, through the first division's dyads.
        std::map<std::string, std::vector<ChromatideMeiose>> quatre;
        // Each homologue enters as one dyad of two chromatids, which makes four for a name over
        // the two cells. The entries point at chromosomes reached through r, so r has to stay
        // alive while they are used.
        for (const CelluleMeiose &cellule : r.MeioseI)
            for (const ChromosomeMeiose &c : cellule.Chromosomes)
                for (const ChromatideMeiose &ch : c.Chromatides)
                    quatre[ch.Chromosome->Nom].push_back(ch);
        for (const auto &[nom, chromatides] : quatre) {
            ASSERT_EQ(chromatides.size(), 4u) << nom;
            // The unrecombined chromosome of the species document, found by name, is the reference
            // for size, bands, map and identity in all the checks below.
            const TChromosome *source = nullptr;
            for (const TChromosome *c : Espece().ListeChromosomes)
                if (c->Nom == nom)
                    source = c;
            ASSERT_NE(source, nullptr);
            const TStructureChromosome &structure = *source->ListeStructures.front();
            const TDonneesCarte &carte = *source->ListeDonneesCartes.front();
            // Positions are measured from the top of the chromosome, so the centromere lies after
            // the satellite, the stalk and the short arm, whose sizes are added up.
            const Real centromere = structure.TaillesBras[bcSat] + structure.TaillesBras[bcStalk] +
                                    structure.TaillesBras[bcCourt];
            // The stretch a chromatid has at a distance from the top.
            auto membreA = [](const ChromatideMeiose &ch, Real x) {
                const auto &o = ch.Chromosome->ListeStructures.front()->Origines;
                // A chromatid without exchanges lists no stretches: its single mark holds from end
                // to end.
                if (o.empty())
                    return ch.Homologue;
                char m = o.front().Homologue;
                // Stretches are in rising order, so the last one that starts at or before x gives
                // the member. With starts at 0 for 'a' and 30 for 'b', a position just below 30
                // gives 'a' and 30 itself gives 'b'.
                for (const TronconParental &t : o)
                    if (t.Debut <= x)
                        m = t.Homologue;
                return m;
            };
            for (const ChromatideMeiose &ch : chromatides) {
                const TChromosome &c = *ch.Chromosome;
                const auto &origines = c.ListeStructures.front()->Origines;
                if (origines.empty()) {
                    // An unrecombined chromatid is not a copy: it points at the species' own
                    // chromosome. Only a recombined one gets a new object, which must keep the
                    // identity of its source.
                    EXPECT_EQ(&c, source) << nom;
                    continue;
                }
                EXPECT_NE(&c, source);
                EXPECT_EQ(c.Nom, source->Nom);
                EXPECT_EQ(c.Numero, source->Numero);
                EXPECT_EQ(c.Caryotypes, source->Caryotypes);
                EXPECT_TRUE(EstLaMemeEspece(c.Espece, source->Espece));
                EXPECT_EQ(c.ListeStructures.front()->Taille, structure.Taille);
                EXPECT_EQ(c.ListeStructures.front()->ListeBandes[bcLong].size(),
                          structure.ListeBandes[bcLong].size());
                // From the top, a stretch of one member then of the other at each chiasma of its strand.
                ASSERT_GE(origines.size(), 2u);
                EXPECT_EQ(origines.front().Debut, 0);
                // Neighbouring stretches must differ in member and start strictly further on, so
                // no stretch is empty or split in two. Each start after the first must equal a
                // recorded chiasma exactly, with no tolerance.
                for (std::size_t i = 1; i < origines.size(); ++i) {
                    EXPECT_NE(origines[i].Homologue, origines[i - 1].Homologue);
                    EXPECT_GT(origines[i].Debut, origines[i - 1].Debut);
                    const auto &liste = chiasmas.at(nom);
                    EXPECT_NE(std::find(liste.begin(), liste.end(), origines[i].Debut), liste.end());
                }
                // A recombined chromatid has parts of both members, and its mark is the one found
                // at the centromere, the part that decides which pole it goes to.
                EXPECT_EQ(ch.Homologue, membreA(ch, centromere)) << nom;
                // Its map: the same stretches at the matching positions, every locus copied onto it.
                ASSERT_EQ(c.ListeDonneesCartes.size(), source->ListeDonneesCartes.size());
                const TDonneesCarte &copie = *c.ListeDonneesCartes.front();
                ASSERT_EQ(copie.Origines.size(), origines.size());
                for (std::size_t i = 0; i < origines.size(); ++i) {
                    EXPECT_EQ(copie.Origines[i].Homologue, origines[i].Homologue);
                    // Positions on the chromosome are scaled linearly to the map. On a structure
                    // of size 160 with a map from 0 to 80 cM, a stretch starting at 40 begins at 0
                    // + 40 / 160 * 80 = 20 cM. This value is computed, hence the small tolerance.
                    EXPECT_NEAR(
                        copie.Origines[i].Debut,
                        carte.Debut + origines[i].Debut / structure.Taille * (carte.Fin - carte.Debut), 1e-9);
                }
                ASSERT_EQ(copie.ListeEmplacements.size(), carte.ListeEmplacements.size());
                EXPECT_GT(copie.NbPositions, 0);
                // Names and positions of the loci stay as on the source, but each copied locus
                // must point to the recombined chromosome; otherwise following it would lead back
                // to the species' own.
                for (std::size_t i = 0; i < carte.ListeEmplacements.size(); ++i) {
                    EXPECT_EQ(copie.ListeEmplacements[i]->Nom, carte.ListeEmplacements[i]->Nom);
                    EXPECT_EQ(copie.ListeEmplacements[i]->Position, carte.ListeEmplacements[i]->Position);
                    EXPECT_EQ(copie.ListeEmplacements[i]->Chromosome, &c);
                }
            }
            // Each chiasma joins one chromatid of each member: two strands change there, from different
            // members to the other.
            for (const Real x : chiasmas.at(nom)) {
                std::vector<const ChromatideMeiose *> changent;
                for (const ChromatideMeiose &ch : chromatides) {
                    const auto &o = ch.Chromosome->ListeStructures.front()->Origines;
                    // The first stretch starts at the top and is not an exchange, so the search
                    // begins at the second. The condition avoids stepping past the end when a
                    // chromatid has no stretches.
                    if (std::any_of(o.begin() + (o.empty() ? 0 : 1), o.end(),
                                    [x](const TronconParental &t) { return t.Debut == x; }))
                        changent.push_back(&ch);
                }
                ASSERT_EQ(changent.size(), 2u) << nom << " at " << x;
                // The nearest representable value below x still falls in the stretch before the
                // chiasma, while x itself falls in the one after. The two strands must differ on
                // both sides: one goes from 'a' to 'b' where the other goes from 'b' to 'a'.
                const Real avant = std::nextafter(x, Real(0));
                EXPECT_NE(membreA(*changent[0], avant), membreA(*changent[1], avant));
                EXPECT_NE(membreA(*changent[0], x), membreA(*changent[1], x));
            }
        }
        // The gametes hold the very chromatids of the second division's cells.
        for (std::size_t k = 0; k < 4; ++k)
            for (std::size_t i = 0; i < r.Gametes[k].Caryotype->ListeChromosomes.size(); ++i)
                EXPECT_EQ(r.Gametes[k].Caryotype->ListeChromosomes[i],
                          r.MeioseII[k].Chromosomes[i].Chromatides.front().Chromosome);
    }
}

TEST_F(CrossingOverSouris, UneGraineDonneLesMemesEchanges)
{
    // Turns the gametes into one text with each chromosome's name and mark, then the start and
    // member of each stretch, such as "1a 0.000000a 52.300000b;". Comparing two texts thus
    // compares the segregation and the exchanges together.
    auto trace = [](const ResultatMeiose &r) {
        std::string t;
        for (const GameteMeiose &g : r.Gametes)
            for (std::size_t i = 0; i < g.Caryotype->ListeChromosomes.size(); ++i) {
                const TChromosome &c = *g.Caryotype->ListeChromosomes[i];
                t += c.Nom + g.Caryotype->Homologue(i);
                for (const TronconParental &o : c.ListeStructures.front()->Origines)
                    t += " " + std::to_string(o.Debut) + o.Homologue;
                t += ";";
            }
        return t;
    };
    const std::string premiere = trace(Divise(*male_, 2024, true));
    EXPECT_EQ(trace(Divise(*male_, 2024, true)), premiere);
    // Nothing forbids two seeds from agreeing, but with both fixed the comparison has the same
    // outcome on each run.
    EXPECT_NE(trace(Divise(*male_, 2025, true)), premiere);
}

TEST(CrossingOver, SansCarteAucunChiasma)
{
    const auto male = Humain().CaryoMale();
    // Crossing-over is asked for, yet a parent with nothing to place chiasmata on is not an error:
    // the meiosis stays valid, Chromosomes is empty and no dyad records a chiasma.
    const ResultatMeiose r = Divise(*male, 5, true);
    ASSERT_TRUE(r.Valide());
    EXPECT_TRUE(r.Chromosomes.empty());
    for (const CelluleMeiose &cellule : r.MeioseI)
        for (const ChromosomeMeiose &c : cellule.Chromosomes)
            EXPECT_TRUE(c.Chiasmas.empty());
}

} // namespace
} // namespace caryo
