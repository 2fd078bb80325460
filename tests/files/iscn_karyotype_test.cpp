// The karyotypes a formula gives, as the model's own objects, on the sample human (400 bands) and mouse
// documents; every band list, length and distance was worked out by hand from those documents' bands.
#include "biology/chromosome.h"
#include "biology/fixed_text.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/naming.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace caryo::iscn {
namespace {

using test::Echantillon;

const TCaryotype &Humain()
{
    return Echantillon("homo-sapiens-400.XKyx");
}
const TCaryotype &Souris()
{
    return Echantillon("mus-musculus.XKyx");
}

int Cle(const TBandeChrom &b)
{
    return b.Numero1 * 1000 + b.Numero2 * 100 + b.SousBande1 * 10 + b.SousBande2;
}

const TChromosome *Remanie(const LigneDeFormule &l, const std::string &nom)
{
    for (const auto &c : l.Chromosomes)
        if (c->Nom == nom)
            return c.get();
    return nullptr;
}

struct CasRemanie
{
    const char *Formule;
    const char *Nom;
    const char *Anomalie;
    int Numero;
    std::vector<std::string>
        Court;                     // the bands above the centromere, top to bottom, satellite and stalk first
    std::vector<std::string> Long; // those below
    std::vector<Real> Jonctions;
    Real Taille;
    std::map<std::string, Real> Coupees =
        {}; // every band of that address is that long: cut bands, unknown parts
    std::vector<Real> AutresCentromeres = {};
    bool Anneau = false;
    std::size_t SatelliteTige = 0; // bands in the satellite and stalk parts
};

void PrintTo(const CasRemanie &c, std::ostream *os)
{
    *os << c.Formule << " " << c.Nom;
}

void VerifieRemanie(const CasRemanie &c, const TCaryotype &espece)
{
    const CaryotypesFormule f = CaryotypesDeFormule(c.Formule, espece);
    ASSERT_TRUE(f.Valide()) << c.Formule << ": code " << static_cast<int>(f.Erreur->Code);
    ASSERT_EQ(f.Lignes.size(), 1u);
    const TChromosome *ch = Remanie(f.Lignes[0], c.Nom);
    ASSERT_NE(ch, nullptr) << c.Formule << " has no " << c.Nom;
    const std::vector<TChromosome *> &liste = f.Lignes[0].Caryotype->ListeChromosomes;
    EXPECT_NE(std::find(liste.begin(), liste.end(), ch), liste.end());
    EXPECT_EQ(ch->Anomalie, c.Anomalie);
    EXPECT_EQ(ch->Numero, c.Numero);
    EXPECT_FALSE(ch->Sexuel);
    EXPECT_TRUE(ch->Caryotypes.empty());
    EXPECT_TRUE(EstLaMemeEspece(ch->Espece, espece.Espece));

    ASSERT_EQ(ch->ListeStructures.size(), 1u);
    const TStructureChromosome &s = *ch->ListeStructures[0];
    EXPECT_EQ(s.Nom, c.Nom);
    EXPECT_EQ(s.Chromosome, ch);
    EXPECT_EQ(s.TypeMesure, espece.ListeChromosomes.front()->ListeStructures.front()->TypeMesure);
    std::vector<std::string> court, bas;
    Real y = 0;
    for (TBrasChrom partie : TousLesBras) {
        Real taille = 0;
        for (const TBandeChrom &b : s.ListeBandes[partie]) {
            (partie == bcLong ? bas : court).push_back(b.Libelle);
            EXPECT_EQ(b.Debut, y) << c.Formule << " " << b.Libelle;
            EXPECT_GE(b.Fin, b.Debut);
            y = b.Fin;
            taille += b.Fin - b.Debut;
            EXPECT_EQ(b.Bras, partie);
            EXPECT_EQ(b.NomChrom, CoupeOctets(c.Nom, 3));
            EXPECT_FALSE(NomBande(b).empty());
            const auto coupee = c.Coupees.find(b.Libelle);
            if (coupee != c.Coupees.end()) {
                EXPECT_DOUBLE_EQ(b.Fin - b.Debut, coupee->second) << c.Formule << " " << b.Libelle;
            }
        }
        EXPECT_DOUBLE_EQ(s.TaillesBras[partie], taille) << c.Formule;
        // The ideogram sorts the long arm by growing code, the other parts by falling code: the codes must
        // already run so, all different.
        const auto &bandes = s.ListeBandes[partie];
        for (std::size_t i = 1; i < bandes.size(); ++i) {
            if (partie == bcLong) {
                EXPECT_LT(Cle(bandes[i - 1]), Cle(bandes[i])) << c.Formule << " " << bandes[i].Libelle;
            } else {
                EXPECT_GT(Cle(bandes[i - 1]), Cle(bandes[i])) << c.Formule << " " << bandes[i].Libelle;
            }
        }
    }
    EXPECT_EQ(court, c.Court) << c.Formule;
    EXPECT_EQ(bas, c.Long) << c.Formule;
    EXPECT_EQ(s.ListeBandes[bcSat].size() + s.ListeBandes[bcStalk].size(), c.SatelliteTige) << c.Formule;
    EXPECT_DOUBLE_EQ(y, c.Taille) << c.Formule;
    EXPECT_DOUBLE_EQ(s.Taille, c.Taille) << c.Formule;
    EXPECT_EQ(s.Jonctions, c.Jonctions) << c.Formule;
    EXPECT_EQ(s.AutresCentromeres, c.AutresCentromeres) << c.Formule;
    EXPECT_EQ(s.Anneau, c.Anneau) << c.Formule;
}

class IscnCaryotype : public testing::TestWithParam<CasRemanie>
{
};

TEST_P(IscnCaryotype, HoldsTheRearrangedChromosomeAsTheModelDoes)
{
    VerifieRemanie(GetParam(), Humain());
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnCaryotype,
    testing::Values(
        // 22pter→22q11.2::9q34→9qter: each side keeps half of its break band (22q11.2 is 516 long, 9q34 992),
        // joined at 308 + 296 + 489 + 139 + 139 + 258; the satellite and stalk stay at the top.
        CasRemanie{"46,XY,t(9;22)(q34;q11.2)",
                   "der(22)",
                   "t(9;22)(q34;q11.2)",
                   22,
                   {"22p13", "22p12", "22p11.2", "22p11.1"},
                   {"22q11.1", "22q11.2", "9q34"},
                   {1629},
                   2125,
                   {{"22q11.2", 258}, {"9q34", 496}},
                   {},
                   false,
                   2},
        // 9pter→9q34::22q11.2→22qter: 9 down to the middle of 9q34 is 7454, then 258 + 400 + 1113.
        CasRemanie{"46,XY,t(9;22)(q34;q11.2)",
                   "der(9)",
                   "t(9;22)(q34;q11.2)",
                   9,
                   {"9p24", "9p23", "9p22", "9p21", "9p13", "9p12", "9p11"},
                   {"9q11", "9q12", "9q13", "9q21", "9q22", "9q31", "9q32", "9q33", "9q34", "22q11.2",
                    "22q12", "22q13"},
                   {7454},
                   9225,
                   {{"9q34", 496}, {"22q11.2", 258}}},
        // Written in another order, named as the normalised formula writes it.
        CasRemanie{"46,XY,t(22;9)(q11.2;q34)",
                   "der(22)",
                   "t(9;22)(q34;q11.2)",
                   22,
                   {"22p13", "22p12", "22p11.2", "22p11.1"},
                   {"22q11.1", "22q11.2", "9q34"},
                   {1629},
                   2125,
                   {{"22q11.2", 258}, {"9q34", 496}},
                   {},
                   false,
                   2},
        CasRemanie{"46,XX,der(22)t(9;22)(q34;q11.2)",
                   "der(22)",
                   "der(22)t(9;22)(q34;q11.2)",
                   22,
                   {"22p13", "22p12", "22p11.2", "22p11.1"},
                   {"22q11.1", "22q11.2", "9q34"},
                   {1629},
                   2125,
                   {{"22q11.2", 258}, {"9q34", 496}},
                   {},
                   false,
                   2},
        // 14qter→14q10::21q10→21qter: 14's long arm (5078) above the centromere, where the two meet.
        CasRemanie{
            "45,XX,der(14;21)(q10;q10)",
            "der(14;21)",
            "der(14;21)(q10;q10)",
            14,
            {"14q32", "14q31", "14q24", "14q23", "14q22", "14q21", "14q13", "14q12", "14q11.2", "14q11.1"},
            {"21q11.1", "21q11.2", "21q21", "21q22"},
            {5078},
            7075},
        // The segment from the middle of 7p21 (830 long) to that of 7q35 (279), closed on itself.
        CasRemanie{"46,XY,r(7)(p21q35)",
                   "r(7)",
                   "r(7)(p21q35)",
                   7,
                   {"7p21", "7p15", "7p14", "7p13", "7p12", "7p11.2", "7p11.1"},
                   {"7q11.1", "7q11.2", "7q21", "7q22", "7q31", "7q32", "7q33", "7q34", "7q35"},
                   {},
                   7694.5,
                   {{"7p21", 415}, {"7q35", 139.5}},
                   {},
                   true},
        // 9qter→9p13::20q11.2→20pter: 9's long arm (5316) above 9's centromere, the join at the middle of
        // 9p13 (487 long), 20's centromere below the upper half of 20q11.2 (492) and 20q11.1 (141).
        CasRemanie{"45,XY,dic(9;20)(p13;q11.2)",
                   "dic(9;20)",
                   "dic(9;20)(p13;q11.2)",
                   9,
                   {"9q34", "9q33", "9q32", "9q31", "9q22", "9q21", "9q13", "9q12", "9q11"},
                   {"9p11", "9p12", "9p13", "20q11.2", "20q11.1", "20p11.1", "20p11.2", "20p12", "20p13"},
                   {6045.5},
                   8161.5,
                   {{"9p13", 243.5}, {"20q11.2", 246}},
                   {6432.5}},
        // 7pter→7q22::?, the unknown part as long as what it replaces: 7's length is kept.
        CasRemanie{"46,XY,add(7)(q22)",
                   "add(7)",
                   "add(7)(q22)",
                   7,
                   {"7p22", "7p21", "7p15", "7p14", "7p13", "7p12", "7p11.2", "7p11.1"},
                   {"7q11.1", "7q11.2", "7q21", "7q22", "?"},
                   {5952},
                   9350,
                   {{"7q22", 340}, {"?", 3398}}},
        // Half the smallest autosome (21, 3200 long), on both sides of its centromere, in no pair.
        CasRemanie{"47,XY,+mar", "mar", "mar", 0, {"?"}, {"?"}, {}, 1600, {{"?", 800}}},
        // 2pter→2p13::2q31→2q21::2p13→2q21::2q31→2qter: 2p13 (596 long), 2q21 and 2q31 (652) cut in halves;
        // nothing lost or gained, 2's length kept.
        CasRemanie{"46,XX,ins(2)(p13q21q31)",
                   "ins(2)",
                   "ins(2)(p13q21q31)",
                   2,
                   {"2p25", "2p24", "2p23", "2p22", "2p21", "2p16", "2p15", "2p14", "2p13", "2q31", "2q24",
                    "2q23", "2q22", "2q21", "2p13", "2p12", "2p11.2", "2p11.1"},
                   {"2q11.1", "2q11.2", "2q12", "2q13", "2q14.1", "2q14.2", "2q14.3", "2q21", "2q31", "2q32",
                    "2q33", "2q34", "2q35", "2q36", "2q37"},
                   {4274, 6814, 10528},
                   14400,
                   {{"2p13", 298}, {"2q21", 326}, {"2q31", 326}}},
        // 21pter→21p10::21p10→21pter: the satellite and stalk at the top stay apart, those at the bottom go
        // with the long arm.
        CasRemanie{"46,XX,i(21)(p10)",
                   "i(21)",
                   "i(21)(p10)",
                   21,
                   {"21p13", "21p12", "21p11.2", "21p11.1"},
                   {"21p11.1", "21p11.2", "21p12", "21p13"},
                   {1203},
                   2406,
                   {},
                   {},
                   false,
                   2},
        // Written uncertain: the name and the change keep their "?". 5p14→5qter, from the middle of 5p14.
        CasRemanie{"46,XY,?del(5)(p14)",
                   "?del(5)",
                   "?del(5)(p14)",
                   5,
                   {"5p14", "5p13", "5p12", "5p11"},
                   {"5q11.1", "5q11.2", "5q12", "5q13", "5q14", "5q15", "5q21", "5q22", "5q23", "5q31",
                    "5q32", "5q33", "5q34", "5q35"},
                   {},
                   9137.5,
                   {{"5p14", 434.5}}}));

class IscnCaryotypeSouris : public testing::TestWithParam<CasRemanie>
{
};

TEST_P(IscnCaryotypeSouris, HoldsTheRearrangedChromosomeAsTheModelDoes)
{
    VerifieRemanie(GetParam(), Souris());
}

INSTANTIATE_TEST_SUITE_P(
    Souris, IscnCaryotypeSouris,
    testing::Values(
        // 1pter→1qC1::5qB1→5qter: 1qC1 (1qC1.1 to 1qC1.3, 88 to 121) is cut at 104.5, within 1qC1.1; 1qC1.2
        // and 1qC1.3 lie wholly beyond. 5qB1 is 17 long.
        CasRemanie{"40,XY,t(1;5)(qC1;qB1)",
                   "der(1)",
                   "t(1;5)(qC1;qB1)",
                   1,
                   {"1pter"},
                   {"1qA1", "1qA2", "1qA3", "1qA4",   "1qA5",   "1qB",    "1qC1.1", "5qB1", "5qB2",
                    "5qB3", "5qC1", "5qC2", "5qC3.1", "5qC3.2", "5qC3.3", "5qD",    "5qE1", "5qE2",
                    "5qE3", "5qE4", "5qE5", "5qF",    "5qG1.1", "5qG1.2", "5qG1.3", "5qG2", "5qG3"},
                   {104.5},
                   359,
                   {{"1qC1.1", 16.5}, {"5qB1", 8.5}}},
        CasRemanie{"40,XY,t(1;5)(qC1;qB1)",
                   "der(5)",
                   "t(1;5)(qC1;qB1)",
                   5,
                   {"5pter"},
                   {"5qA1",   "5qA2",   "5qA3",   "5qB1", "1qC1.1", "1qC1.2", "1qC1.3", "1qC2",
                    "1qC3",   "1qC4",   "1qC5",   "1qD",  "1qE1.1", "1qE1.2", "1qE2.1", "1qE2.2",
                    "1qE2.3", "1qE3",   "1qE4",   "1qF",  "1qG1",   "1qG2",   "1qG3",   "1qH1",
                    "1qH2.1", "1qH2.2", "1qH2.3", "1qH3", "1qH4",   "1qH5",   "1qH6"},
                   {61.5},
                   355,
                   {{"5qB1", 8.5}, {"1qC1.1", 6.5}}},
        // 5qter→5q10::19q10→19qter: 23 bands above the centromere rank on two digits.
        CasRemanie{"39,XY,rob(5;19)(q10;q10)",
                   "rob(5;19)",
                   "rob(5;19)(q10;q10)",
                   5,
                   {"5qG3", "5qG2", "5qG1.3", "5qG1.2", "5qG1.1", "5qF",    "5qE5",   "5qE4",
                    "5qE3", "5qE2", "5qE1",   "5qD",    "5qC3.3", "5qC3.2", "5qC3.1", "5qC2",
                    "5qC1", "5qB3", "5qB2",   "5qB1",   "5qA3",   "5qA2",   "5qA1"},
                   {"19qA", "19qB", "19qC1", "19qC2", "19qC3", "19qD1", "19qD2", "19qD3"},
                   {315},
                   465},
        // Half the smallest autosome, 19 (151 long).
        CasRemanie{"41,XY,+mar", "mar", "mar", 0, {"?"}, {"?"}, {}, 75.5, {{"?", 37.75}}}));

TEST(IscnCaryotype, NamesEachLineAfterItsSexAndFormula)
{
    const CaryotypesFormule t = CaryotypesDeFormule("47,XY,+21", Humain());
    ASSERT_TRUE(t.Valide());
    EXPECT_EQ(t.Normalisee, "47,XY,+21");
    ASSERT_EQ(t.Lignes.size(), 1u);
    const TCaryotype &k = *t.Lignes[0].Caryotype;
    EXPECT_EQ(k.Nom, "Caryotype d'homme (Homo sapiens) : 47,XY,+21");
    EXPECT_EQ(k.NomCourt, "47,XY,+21");
    EXPECT_EQ(k.FormuleChrom, "47,XY,+21");
    EXPECT_FALSE(t.Lignes[0].Cellules);

    // A mosaic, each line with its cell count, in the formula's order.
    const CaryotypesFormule m = CaryotypesDeFormule("mos 45,X[6]/46,XX[14]", Humain());
    ASSERT_TRUE(m.Valide());
    EXPECT_EQ(m.Normalisee, "mos 45,X[6]/46,XX[14]");
    ASSERT_EQ(m.Lignes.size(), 2u);
    EXPECT_EQ(m.Lignes[0].Cellules, 6);
    EXPECT_EQ(m.Lignes[0].Caryotype->Nom, "Caryotype de femme (Homo sapiens) : 45,X[6]");
    EXPECT_EQ(m.Lignes[0].Caryotype->NomCourt, "45,X[6]");
    EXPECT_EQ(m.Lignes[0].Caryotype->FormuleChrom, "45,X");
    EXPECT_EQ(m.Lignes[0].Caryotype->ListeChromosomes.size(), 45u);
    EXPECT_EQ(m.Lignes[1].Cellules, 14);
    EXPECT_EQ(m.Lignes[1].Caryotype->Nom, "Caryotype de femme (Homo sapiens) : 46,XX[14]");
    EXPECT_EQ(m.Lignes[1].Caryotype->NomCourt, "46,XX[14]");
    EXPECT_EQ(m.Lignes[1].Caryotype->FormuleChrom, "46,XX");
    EXPECT_EQ(m.Lignes[1].Caryotype->ListeChromosomes.size(), 46u);

    // Each line written in ISCN order; the sex read off the chromosomes: an i(X) with one normal X is a
    // woman.
    const CaryotypesFormule x = CaryotypesDeFormule("mos 47,XY,+21[12]/46,X,i(X)(q10)[3]", Humain());
    ASSERT_TRUE(x.Valide());
    ASSERT_EQ(x.Lignes.size(), 2u);
    EXPECT_EQ(x.Lignes[0].Caryotype->Nom, "Caryotype d'homme (Homo sapiens) : 47,XY,+21[12]");
    EXPECT_EQ(x.Lignes[1].Caryotype->Nom, "Caryotype de femme (Homo sapiens) : 46,X,i(X)(q10)[3]");
    EXPECT_EQ(x.Lignes[1].Caryotype->FormuleChrom, "46,X,i(X)(q10)");

    // Two rearranged chromosomes still stand in their pairs: the karyotype stays diploid, a man's.
    const CaryotypesFormule d = CaryotypesDeFormule("46,XY,t(9;22)(q34;q11.2)", Humain());
    ASSERT_TRUE(d.Valide());
    EXPECT_EQ(d.Lignes.at(0).Caryotype->Nom, "Caryotype d'homme (Homo sapiens) : 46,XY,t(9;22)(q34;q11.2)");

    const CaryotypesFormule s = CaryotypesDeFormule("40,XY,t(5;1)(qB1;qC1)", Souris());
    ASSERT_TRUE(s.Valide());
    EXPECT_EQ(s.Normalisee, "40,XY,t(1;5)(qC1;qB1)");
    EXPECT_EQ(s.Lignes.at(0).Caryotype->Nom,
              "Caryotype de souris (Mus musculus) mâle : 40,XY,t(1;5)(qC1;qB1)");
}

// The normal chromosomes are the species' very objects, as every derived karyotype shares them; the
// rearranged ones are new, owned by the line, listed in their pair after its normal copies.
TEST(IscnCaryotype, SharesTheSpeciesOwnNormalChromosomes)
{
    const TCaryotype &espece = Humain();
    const CaryotypesFormule f = CaryotypesDeFormule("46,XY,t(9;22)(q34;q11.2)", espece);
    ASSERT_TRUE(f.Valide());
    const LigneDeFormule &l = f.Lignes.at(0);
    const TCaryotype &k = *l.Caryotype;
    EXPECT_TRUE(EstLaMemeEspece(k.Espece, espece.Espece));
    EXPECT_EQ(k.EspeceDiploide, espece.EspeceDiploide);
    EXPECT_EQ(k.TypeDetSexe, espece.TypeDetSexe);
    EXPECT_EQ(k.ChromSexDet, espece.ChromSexDet);
    EXPECT_FALSE(k.CaryoEspece);
    EXPECT_FALSE(k.Comparaison);
    ASSERT_EQ(k.ListeChromosomes.size(), 46u);
    ASSERT_EQ(l.Chromosomes.size(), 2u);
    std::vector<std::string> noms;
    for (const TChromosome *c : k.ListeChromosomes) {
        noms.push_back(c->Nom);
        const bool propre = std::find(espece.ListeChromosomes.begin(), espece.ListeChromosomes.end(), c) !=
                            espece.ListeChromosomes.end();
        const bool remanie = std::any_of(l.Chromosomes.begin(), l.Chromosomes.end(),
                                         [c](const auto &r) { return r.get() == c; });
        EXPECT_NE(propre, remanie) << c->Nom;
        EXPECT_EQ(remanie, c->Nom.rfind("der(", 0) == 0) << c->Nom;
    }
    const auto place = [&noms](const std::string &n) {
        return std::find(noms.begin(), noms.end(), n) - noms.begin();
    };
    EXPECT_EQ(place("der(9)"), place("9") + 1);
    EXPECT_EQ(place("der(22)"), place("22") + 1);
    EXPECT_EQ(noms.back(), "Y");
}

// A band cut by a break keeps its share of base pairs: the upper half of 22q11.2 (17400001 to 25500000),
// the lower half of 9q34 (127500001 to 138394717).
TEST(IscnCaryotype, CutsTheBasePairsOfACutBand)
{
    const CaryotypesFormule f = CaryotypesDeFormule("46,XX,der(22)t(9;22)(q34;q11.2)", Humain());
    ASSERT_TRUE(f.Valide());
    const TChromosome *d = Remanie(f.Lignes.at(0), "der(22)");
    ASSERT_NE(d, nullptr);
    const std::vector<TBandeChrom> &q = d->ListeStructures.front()->ListeBandes[bcLong];
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1].DebutPB, 17400001u);
    EXPECT_EQ(q[1].FinPB, 21450001u);
    EXPECT_EQ(q[2].DebutPB, 132947359u);
    EXPECT_EQ(q[2].FinPB, 138394717u);
    EXPECT_EQ(q[0].DebutPB, 15000001u); // 22q11.1 whole
    EXPECT_EQ(q[0].FinPB, 17400000u);
    EXPECT_EQ(q[0].Couleur, 0xFF00FF00u); // each band's own colour
    EXPECT_EQ(q[2].Couleur, 0xFFFFFFFFu);
}

struct CasFaute
{
    const char *Formule;
    CodeErreur Code;
    const char *Normalisee; // empty when the text does not read
};

class IscnCaryotypeFaute : public testing::TestWithParam<CasFaute>
{
};

TEST_P(IscnCaryotypeFaute, BuildsNothingFromAFaultyFormula)
{
    const CasFaute &c = GetParam();
    const CaryotypesFormule f = CaryotypesDeFormule(c.Formule, Humain());
    ASSERT_FALSE(f.Valide()) << c.Formule;
    EXPECT_EQ(static_cast<int>(f.Erreur->Code), static_cast<int>(c.Code)) << c.Formule;
    EXPECT_TRUE(f.Lignes.empty());
    EXPECT_EQ(f.Normalisee, c.Normalisee);
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, IscnCaryotypeFaute,
    testing::Values(CasFaute{"47,XY+21", CodeErreur::VirguleManquante, ""},
                    CasFaute{"46,XX,+21", CodeErreur::NombreChromosomes, "46,XX,+21"},
                    CasFaute{"46,XX,del(5)(q99)", CodeErreur::BandeInconnue, "46,XX,del(5)(q99)"},
                    CasFaute{"mos 45,X[6]/43,XX,-21,-21,-21[4]", CodeErreur::PerteSansCopie,
                             "mos 45,X[6]/43,XX,-21,-21,-21[4]"}));

} // namespace
} // namespace caryo::iscn
