// The formula a karyotype shows, read off its chromosomes: karyotypes built by hand on a human-like species
// karyotype, rearranged chromosomes made as a formula's builder makes them.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "karyotype_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace caryo;

namespace {

TEspece Homme()
{
    return test::EspeceNommee("homme", "Homo", "sapiens");
}

// A species karyotype of the given autosomes and sex chromosomes, its chromosomes read into it as a
// document's are (each chromosome's Caryotypes names it).
TCaryotype *CaryotypeEspece(DonneesKyx &d, int autosomes, const std::string &sexuels, const TEspece &espece,
                            TTypeDetSexe systeme = tsXY)
{
    TCaryotype *k = d.NouveauCaryotype();
    k->CaryoEspece = true;
    k->EspeceDiploide = true;
    k->TypeDetSexe = systeme;
    k->ChromSexDet = systeme == tsZW || systeme == tsZ0 ? 'W' : 'Y';
    k->Espece = espece;
    for (int n = 1; n <= autosomes; ++n)
        d.NouveauChromosome(k)->Nom = std::to_string(n);
    for (char l : sexuels)
        d.NouveauChromosome(k)->Nom = std::string(1, l);
    return k;
}

// Karyotypes of individuals of the human-like species: normal chromosomes are the species' own objects,
// rearranged ones new chromosomes as the formula's builder makes them.
class Individus
{
public:
    Individus() : espece_(CaryotypeEspece(d_, 22, "XY", Homme())) {}

    const TCaryotype &Espece() const { return *espece_; }

    // "21": the species' chromosome; "der(22)=t(9;22)(q34;q11.2)": a rearranged chromosome, its Nom then
    // its Anomalie.
    TChromosome *Chromosome(const std::string &texte)
    {
        const std::size_t egal = texte.find('=');
        if (egal == std::string::npos) {
            for (TChromosome *c : espece_->ListeChromosomes)
                if (c->Nom == texte)
                    return c;
            ADD_FAILURE() << "no chromosome " << texte;
            return nullptr;
        }
        auto c = std::make_unique<TChromosome>();
        c->Nom = texte.substr(0, egal);
        c->Anomalie = texte.substr(egal + 1);
        c->Espece = espece_->Espece;
        c->Numero = std::atoi(PaireDuChromosome(c->Nom).c_str());
        remanies_.push_back(std::move(c));
        return remanies_.back().get();
    }

    // Every autosome ploidie times, then the sex chromosomes, less one copy of each name in retires, then
    // ajoutes in their order.
    const TCaryotype &Caryotype(int ploidie, const std::string &sexe, const std::vector<std::string> &retires,
                                const std::vector<std::string> &ajoutes)
    {
        auto k = std::make_unique<TCaryotype>();
        k->Espece = espece_->Espece;
        k->EspeceDiploide = true;
        k->ChromSexDet = 'Y';
        std::map<std::string, int> aRetirer;
        for (const std::string &r : retires)
            ++aRetirer[r];
        for (int n = 1; n <= 22; ++n)
            for (int p = 0; p < ploidie; ++p)
                if (aRetirer[std::to_string(n)]-- <= 0)
                    k->ListeChromosomes.push_back(Chromosome(std::to_string(n)));
        for (char l : sexe)
            k->ListeChromosomes.push_back(Chromosome(std::string(1, l)));
        for (const std::string &a : ajoutes)
            k->ListeChromosomes.push_back(Chromosome(a));
        caryotypes_.push_back(std::move(k));
        return *caryotypes_.back();
    }

private:
    DonneesKyx d_;
    TCaryotype *espece_;
    std::vector<std::unique_ptr<TChromosome>> remanies_;
    std::vector<std::unique_ptr<TCaryotype>> caryotypes_;
};

struct CasFormule
{
    const char *Attendu;
    int Ploidie;
    const char *Sexe;
    std::vector<std::string> Retires;
    std::vector<std::string> Ajoutes;
};

class FormuleIndividu : public ::testing::TestWithParam<CasFormule>
{
};

TEST_P(FormuleIndividu, WrittenInIscnOrder)
{
    const CasFormule &cas = GetParam();
    Individus individus;
    EXPECT_EQ(FormuleDuCaryotype(individus.Caryotype(cas.Ploidie, cas.Sexe, cas.Retires, cas.Ajoutes)),
              cas.Attendu);
}

const std::string T922 = "t(9;22)(q34;q11.2)";

INSTANTIATE_TEST_SUITE_P(
    Caryotypes, FormuleIndividu,
    ::testing::Values(
        CasFormule{"46,XY", 2, "XY", {}, {}}, CasFormule{"46,XX", 2, "XX", {}, {}},
        CasFormule{"45,X", 2, "X", {}, {}}, CasFormule{"47,XXY", 2, "XYX", {}, {}},
        CasFormule{"69,XXY", 3, "YXX", {}, {}},
        // Gametes: haploid; the species karyotype tells that a 21 is missing.
        CasFormule{"23,X", 1, "X", {}, {}}, CasFormule{"24,X,+21", 1, "X", {}, {"21"}},
        CasFormule{"22,Y,-21", 1, "Y", {"21"}, {}}, CasFormule{"47,XY,+21", 2, "XY", {}, {"21"}},
        CasFormule{"48,XY,+13,+21", 2, "XY", {}, {"21", "13"}},
        CasFormule{"44,XX,-7,-7", 2, "XX", {"7", "7"}, {}},
        CasFormule{"46,XX,del(5)(p15.2)", 2, "XX", {"5"}, {"del(5)=del(5)(p15.2)"}},
        // Both derivatives of a reciprocal translocation: written once, chromosomes and breakpoints in
        // order whatever the order they were written in.
        CasFormule{"46,XY,t(9;22)(q34;q11.2)", 2, "XY", {"9", "22"}, {"der(22)=" + T922, "der(9)=" + T922}},
        CasFormule{"46,XY,t(9;22)(q34;q11.2)",
                   2,
                   "XY",
                   {"9", "22"},
                   {"der(22)=t(22;9)(q11.2;q34)", "der(9)=t(22;9)(q11.2;q34)"}},
        // One derivative: alone, whether it carries the translocation or was written alone.
        CasFormule{"46,XY,der(22)t(9;22)(q34;q11.2)", 2, "XY", {"22"}, {"der(22)=" + T922}},
        CasFormule{"46,XY,der(22)t(9;22)(q34;q11.2)", 2, "XY", {"22"}, {"der(22)=der(22)" + T922}},
        CasFormule{"47,XY,t(9;22)(q34;q11.2),+der(22)t(9;22)(q34;q11.2)",
                   2,
                   "XY",
                   {"9", "22"},
                   {"der(22)=" + T922, "der(22)=" + T922, "der(9)=" + T922}},
        CasFormule{"47,XY,+der(22)t(11;22)(q23;q11.2)", 2, "XY", {}, {"der(22)=der(22)t(11;22)(q23;q11.2)"}},
        CasFormule{"45,XX,der(14;21)(q10;q10)", 2, "XX", {"14", "21"}, {"der(14;21)=der(14;21)(q10;q10)"}},
        CasFormule{"46,XX,der(14;21)(q10;q10),+21", 2, "XX", {"14"}, {"der(14;21)=der(14;21)(q10;q10)"}},
        CasFormule{"23,X,der(14;21)(q10;q10),+21", 1, "X", {"14"}, {"der(14;21)=der(14;21)(q10;q10)"}},
        CasFormule{"22,X,der(14;21)(q10;q10)", 1, "X", {"14", "21"}, {"der(14;21)=der(14;21)(q10;q10)"}},
        CasFormule{"46,X,i(X)(q10)", 2, "X", {}, {"i(X)=i(X)(q10)"}},
        CasFormule{"47,XY,+mar", 2, "XY", {}, {"mar=mar"}},
        CasFormule{"46,XY,ins(1;2)(p31;q21q31)",
                   2,
                   "XY",
                   {"1", "2"},
                   {"der(2)=ins(1;2)(p31;q21q31)", "der(1)=ins(1;2)(p31;q21q31)"}},
        // Changes listed out of order come back by chromosome, the numerical before the structural.
        CasFormule{"49,X,i(X)(q10),+8,inv(9)(p11q13),+der(22)t(11;22)(q23;q11.2),+mar",
                   2,
                   "X",
                   {"9"},
                   {"mar=mar", "der(22)=der(22)t(11;22)(q23;q11.2)", "8", "inv(9)=inv(9)(p11q13)",
                    "i(X)=i(X)(q10)"}}));

TEST(FormuleDuCaryotype, DerivedKaryotypesOfASpecies)
{
    // A mouse-like species: 19 autosomes and X, Y.
    DonneesKyx d;
    const TCaryotype *souris = CaryotypeEspece(d, 19, "XY", test::Souris());
    EXPECT_EQ(FormuleDuCaryotype(*souris), "40,XX ou 40,XY");
    EXPECT_EQ(FormuleDuCaryotype(*souris->CaryoMale()), "40,XY");
    EXPECT_EQ(FormuleDuCaryotype(*souris->CaryoFemelle()), "40,XX");
    EXPECT_EQ(FormuleDuCaryotype(*souris->CaryoMale()->CaryoGamete("Y")), "20,Y");
    const auto ovule = souris->CaryoFemelle()->CaryoGamete("X");
    EXPECT_EQ(FormuleDuCaryotype(*ovule->FusionCaryotypes(*souris->CaryoMale()->CaryoGamete("Y"))), "40,XY");
}

TEST(FormuleDuCaryotype, WithoutASpeciesKaryotypeTheTypesPresentCount)
{
    test::Fabrique f;
    std::vector<std::string> noms;
    for (int n = 1; n <= 19; ++n)
        noms.insert(noms.end(), 2, std::to_string(n));
    noms.push_back("X");
    noms.push_back("Y");
    EXPECT_EQ(FormuleDuCaryotype(*f.Caryotype(noms)), "40,XY");
    noms.push_back("11");
    EXPECT_EQ(FormuleDuCaryotype(*f.Caryotype(noms)), "41,XY,+11");
    // With nothing telling that the species has a chromosome, a gamete lacking it lacks nothing.
    EXPECT_EQ(FormuleDuCaryotype(*f.Caryotype({"1", "2", "X"})), "3,X");
}

// A karyotype read back alone keeps the formula it was saved with when that formula fits what it holds; any
// other stored text, or one that no longer fits, leaves the formula to its chromosomes.
TEST(FormuleDuCaryotype, WithoutASpeciesKaryotypeAFittingSavedFormulaIsKept)
{
    std::vector<std::string> gamete;
    for (int n = 1; n <= 22; ++n)
        if (n != 21)
            gamete.push_back(std::to_string(n));
    gamete.push_back("X");
    struct Cas
    {
        const char *gardee;
        const char *formule;
    };
    const Cas cas[] = {
        {"22,X,-21", "22,X,-21"},
        {"22,X,-21[3]", "22,X"},       // a cell line of a mosaic
        {"", "22,X"},                  // nothing saved
        {"n=22", "22,X"},              // free text of a document
        {"23,X,-21", "22,X"},          // another count
        {"22,Y,-21", "22,X"},          // other sex chromosomes
        {"45,X[6]/46,XX[14]", "22,X"}, // several lines
        {"22,X,-21,", "22,X"},         // not a formula
    };
    for (const Cas &c : cas) {
        test::Fabrique f;
        TCaryotype *k = f.Caryotype(gamete);
        k->FormuleChrom = c.gardee;
        EXPECT_EQ(FormuleDuCaryotype(*k), c.formule) << c.gardee;
    }
    // A karyotype whose chromosomes tell their species gives its own formula, whatever it was saved with.
    Individus individus;
    TCaryotype k = individus.Caryotype(1, "X", {"21"}, {});
    k.FormuleChrom = "22,X,-20";
    EXPECT_EQ(FormuleDuCaryotype(k), "22,X,-21");
}

struct CasEspece
{
    const char *Attendu;
    int Autosomes;
    const char *Sexuels;
    TTypeDetSexe Systeme;
};

class FormuleEspece : public ::testing::TestWithParam<CasEspece>
{
};

TEST_P(FormuleEspece, BothSexes)
{
    DonneesKyx d;
    const CasEspece &cas = GetParam();
    EXPECT_EQ(FormuleDuCaryotype(*CaryotypeEspece(d, cas.Autosomes, cas.Sexuels, Homme(), cas.Systeme)),
              cas.Attendu);
}

INSTANTIATE_TEST_SUITE_P(Systemes, FormuleEspece,
                         ::testing::Values(CasEspece{"46,XX ou 46,XY", 22, "XY", tsXY},
                                           CasEspece{"46,XX ou 46,XY", 22, "YX", tsXY},
                                           CasEspece{"8,ZZ ou 8,ZW", 3, "ZW", tsZW},
                                           CasEspece{"8,XX ou 7,X", 3, "X", tsX0},
                                           CasEspece{"8,ZZ ou 7,Z", 3, "Z", tsZ0},
                                           CasEspece{"6", 3, "", ts00}, CasEspece{"6 ou 3", 3, "", tsHD}));

TEST(FormuleDuCaryotype, HybridsAndComparisons)
{
    DonneesKyx d;
    const TCaryotype *souris = CaryotypeEspece(d, 19, "XY", test::Souris());
    const TCaryotype *ours = CaryotypeEspece(d, 36, "XY", test::Ours());
    const auto spermatozoide = souris->CaryoMale()->CaryoGamete("Y");
    const auto ovule = ours->CaryoFemelle()->CaryoGamete("X");

    const auto hybride = spermatozoide->FusionCaryotypes(*ovule);
    ASSERT_TRUE(hybride->Comparaison);
    EXPECT_EQ(FormuleDuCaryotype(*hybride), "57,XY");
    // Chromosomes of two species gathered in an individual's karyotype: no sign is meaningful either.
    TCaryotype melange;
    melange.ListeChromosomes = {souris->ListeChromosomes[0], souris->ListeChromosomes[0],
                                ours->ListeChromosomes[0], ours->ListeChromosomes[36]};
    EXPECT_EQ(FormuleDuCaryotype(melange), "4,X");

    EXPECT_EQ(FormuleDuCaryotype(*souris->FusionCaryotypes(*ours)), "");
    const auto deuxMales = spermatozoide->FusionCaryotypes(*souris->CaryoMale()->CaryoGamete("X"));
    ASSERT_TRUE(deuxMales->Comparaison);
    EXPECT_EQ(FormuleDuCaryotype(*deuxMales), "");
    EXPECT_EQ(FormuleDuCaryotype(TCaryotype{}), "");
}

TEST(FormuleDuCaryotype, AChangeTheNotationDoesNotReadIsKeptAsWritten)
{
    Individus individus;
    const std::string formule = FormuleDuCaryotype(individus.Caryotype(2, "XY", {"5"}, {"del(5)=délétion"}));
    EXPECT_EQ(formule, "46,XY,délétion");
}

} // namespace
