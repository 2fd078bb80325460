// A student's formula judged as the formula exercise words it: the sentence said, and the part of the field
// it selects, on pages made from formulas on the human 400-band sample, on its species page, and on
// karyotypes read from the abnormal sample documents, which bring no species karyotype with them.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "sheets/formula_exercise.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace caryo {
namespace {

// Each document read once, into one store for the whole program, as the window keeps what it reads.
const TCaryotype &Lu(const std::string &Nom)
{
    static DonneesKyx donnees;
    static std::map<std::string, const TCaryotype *> lus;
    const TCaryotype *&k = lus[Nom];
    if (!k)
        k = OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/" + Nom, donnees, nullptr)
                .CaryotypesPrincipaux.at(0);
    return *k;
}

// The karyotype a formula gives on the human sample, kept for the whole program.
const TCaryotype &DeFormule(const std::string &Formule)
{
    static std::map<std::string, iscn::CaryotypesFormule> faits;
    auto it = faits.find(Formule);
    if (it == faits.end())
        it = faits.emplace(Formule, iscn::CaryotypesDeFormule(Formule, Lu("homo-sapiens-400.XKyx"))).first;
    EXPECT_TRUE(it->second.Valide()) << Formule;
    return *it->second.Lignes.at(0).Caryotype;
}

// A page: a document of samples/ when the name ends so, else the karyotype of a formula.
const TCaryotype &Page(const std::string &Nom)
{
    return Nom.ends_with(".XKyx") ? Lu(Nom) : DeFormule(Nom);
}

struct CasVerdict
{
    const char *Page;
    const char *Ecrite;
    bool Juste;
    const char *Texte;
    // The part of the field selected; where the cursor stands when nothing is (a missing change).
    const char *Selection = "";
    int Curseur = -1;
};

void PrintTo(const CasVerdict &c, std::ostream *os)
{
    *os << c.Page << " / «" << c.Ecrite << "»";
}

class VerdictDeLExercice : public ::testing::TestWithParam<CasVerdict>
{
};

TEST_P(VerdictDeLExercice, DitCeQuiEstJusteOuFauxEtOu)
{
    const CasVerdict &c = GetParam();
    const QString ecrite = QString::fromUtf8(c.Ecrite);
    const VerdictFormule v = ExerciceFormule::Juge(Page(c.Page), ecrite);
    EXPECT_EQ(v.Juste, c.Juste);
    EXPECT_EQ(v.Texte.toStdString(), c.Texte);
    if (c.Juste)
        return;
    EXPECT_EQ(ecrite.mid(v.Debut, v.Longueur).toStdString(), c.Selection);
    if (c.Curseur >= 0)
        EXPECT_EQ(v.Debut, c.Curseur);
}

INSTANTIATE_TEST_SUITE_P(
    Justes, VerdictDeLExercice,
    ::testing::Values(CasVerdict{"47,XY,+21", "47,XY,+21", true, "Juste : 47,XY,+21"},
                      CasVerdict{"47,XY,+21", "  47,XY,+21 ", true, "Juste : 47,XY,+21"},
                      CasVerdict{"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(22;9)(q11.2;q34)", true,
                                 "Juste : 46,XY,t(9;22)(q34;q11.2)"},
                      CasVerdict{"48,XY,+13,+21", "48,XY,+21,+13", true, "Juste : 48,XY,+13,+21"},
                      // A species page takes either sex.
                      CasVerdict{"homo-sapiens-400.XKyx", "46,XX", true, "Juste : 46,XX"},
                      CasVerdict{"homo-sapiens-400.XKyx", "46,XY", true, "Juste : 46,XY"},
                      // Read from documents: the rearranged chromosomes are no types of the species.
                      CasVerdict{"anomalies/trisomie-21.XKyx", "47,XY,+21", true, "Juste : 47,XY,+21"},
                      CasVerdict{"anomalies/translocation-9-22.XKyx", "46,XY,t(22;9)(q11.2;q34)", true,
                                 "Juste : 46,XY,t(9;22)(q34;q11.2)"},
                      CasVerdict{"anomalies/translocation-robertsonienne-14-21.XKyx",
                                 "45,XX,der(21;14)(q10;q10)", true, "Juste : 45,XX,der(14;21)(q10;q10)"}));

INSTANTIATE_TEST_SUITE_P(
    Fautes, VerdictDeLExercice,
    ::testing::Values(
        // The first two faults, most useful first.
        CasVerdict{"47,XY,+21", "46,XY", false,
                   "le nombre de chromosomes est 47 ; il manque le gain d'un chromosome 21", "46"},
        CasVerdict{"47,XY,+21", "47,XY,+18", false, "le chromosome 18 n'est pas en trop : +21 et non +18",
                   "+18"},
        CasVerdict{"45,XY,-7", "45,XY,-5", false, "le chromosome 5 ne manque pas : -7 et non -5", "-5"},
        CasVerdict{"47,XXY", "47,XXX", false, "les chromosomes sexuels sont XXY et non XXX", "XXX"},
        CasVerdict{"46,XY,t(9;22)(q34;q11.2)", "46,XY", false, "il manque un remaniement du chromosome 9", "",
                   5},
        CasVerdict{"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(9;22)(q34;q12)", false,
                   "point de cassure : 22q11.2 et non 22q12", "q12"},
        CasVerdict{"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(9;21)(q34;q11.2)", false,
                   "« t » porte sur les chromosomes 9;22 et non 9;21", "t(9;21)(q34;q11.2)"},
        CasVerdict{"46,XX,del(5)(p15.2)", "46,XX,del(5)(p15.2),inv(9)(p13q22)", false,
                   "le chromosome 9 ne porte pas de remaniement « inv »", "inv(9)(p13q22)"},
        CasVerdict{"46,XX,dup(5)(q13q33)", "46,XX,del(5)(q13q33)", false,
                   "le remaniement du chromosome 5 est « dup » et non « del »", "del(5)(q13q33)"},
        CasVerdict{"47,XX,+21", "47,XX,+i(21)(q10)", false,
                   "le remaniement du chromosome 21 est « +21 » et non « i »", "+i(21)(q10)"},
        CasVerdict{"46,XX,del(5)(q13q33)", "46,XX,del(5)(q13)", false,
                   "le remaniement « del » du chromosome 5 a 2 points de cassure et non 1", "del(5)(q13)"},
        CasVerdict{"46,XX,dup(1)(q21q25)", "46,XX,dup(1)(q25q21)", false,
                   "les points de cassure du remaniement « dup » du chromosome 1 sont dans le mauvais ordre",
                   "dup(1)(q25q21)"},
        CasVerdict{"47,XX,+i(12)(p10)", "46,XX,i(12)(p10)", false,
                   "le nombre de chromosomes est 47 ; le remaniement « i » du chromosome 12 s'ajoute aux "
                   "chromosomes normaux : il s'écrit précédé de +",
                   "46"},
        CasVerdict{"46,XX,inv(9)(p13q22)", "46,XX,?inv(9)(p13q22)", false,
                   "le remaniement « inv » du chromosome 9 est certain : il s'écrit sans ?",
                   "?inv(9)(p13q22)"},
        CasVerdict{"47,XX,+21", "47,XX,+21[12]/46,XX[8]", false,
                   "ce caryotype n'est pas une mosaïque : une seule lignée cellulaire et non 2",
                   "47,XX,+21[12]/46,XX[8]"},
        // Read from a document of 45,X, which has no Y: a student's Y is still the species' own.
        CasVerdict{"anomalies/syndrome-de-turner.XKyx", "46,XY", false,
                   "le nombre de chromosomes est 45 ; les chromosomes sexuels sont X et non XY", "46"}));

// What the reader or the check finds is worded as the formula field words it, its place selected in
// characters of the field, whatever bytes they take.
INSTANTIATE_TEST_SUITE_P(
    Illisibles, VerdictDeLExercice,
    ::testing::Values(
        CasVerdict{"47,XY,+21", "47,XY+21", false,
                   "il manque une virgule avant ce remaniement ; proposition : 47,XY,+21", "+", 5},
        CasVerdict{"47,XY,+21", "46,XY,+21", false,
                   "le nombre de chromosomes est 47 et non 46 ; proposition : 47,XY,+21", "46"},
        CasVerdict{"47,XY,+21", "47,XY,+23", false, "le chromosome 23 n'existe pas chez cette espèce", "23"},
        CasVerdict{"47,XY,+21", "47,XY,é21", false, "le caractère « é » n'a pas sa place ici", "é"},
        CasVerdict{"47,XY,+21", "", false, "la formule est vide", "", 0}));

TEST(ExerciceFormule, EstProposeSurLesPagesQuiOntUneFormule)
{
    EXPECT_EQ(ExerciceFormule::FormuleAEcrire(Lu("homo-sapiens-400.XKyx")), "46,XX ou 46,XY");
    EXPECT_EQ(ExerciceFormule::FormuleAEcrire(Lu("anomalies/cri-du-chat.XKyx")), "46,XY,del(5)(p15.2)");
    EXPECT_EQ(ExerciceFormule::FormuleAEcrire(DeFormule("46,XY,t(9;22)(q34;q11.2)")),
              "46,XY,t(9;22)(q34;q11.2)");
    // Two species karyotypes side by side have no formula to write.
    TCaryotype comparaison;
    comparaison.Comparaison = true;
    comparaison.ListeChromosomes = Lu("homo-sapiens-400.XKyx").ListeChromosomes;
    EXPECT_EQ(ExerciceFormule::FormuleAEcrire(comparaison), "");
    EXPECT_EQ(ExerciceFormule::FormuleAEcrire(TCaryotype()), "");
}

} // namespace
} // namespace caryo
