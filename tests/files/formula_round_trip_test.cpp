// Formula → karyotype → formula, and the same through a document written and read back: a karyotype made
// from a formula writes back the formula in ISCN order, and a saved one keeps its chromosomes, names and
// formula.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caryo {
namespace {

using iscn::test::Echantillon;

// Turns formulas into karyotypes built on a sample species, and checks that each gives the
// expected formula both directly and after being written to a document and read into a new store.
// A case names the sample document, the formula as typed and one normalised formula for each cell
// line, in the order typed. The parameterised test writes each cell line to its own document,
// while the mosaic test puts two in one. Both compare the band labels before and after, then write
// the karyotype read and expect the same lines again.
struct CasAllerRetour
{
    const char *Document;
    const char *Ecrite;                   // as a student may write it
    std::vector<std::string> Normalisees; // each cell line as the karyotype writes it back
};

// GoogleTest finds this operator through the namespace of the type and uses it to show the
// parameter of a failed case. Without it the struct would be printed as raw bytes.
std::ostream &operator<<(std::ostream &os, const CasAllerRetour &c)
{
    return os << c.Ecrite;
}

// Each band of each chromosome, by its address: what drawing and saving must keep.
std::vector<std::string> Adresses(const TCaryotype &k)
{
    // Order and repeats are kept, so a chromosome present three times gives its labels three
    // times, and a swap of two chromosomes shows as a difference.
    std::vector<std::string> a;
    for (const TChromosome *c : k.ListeChromosomes) {
        // The name goes in ahead of the bands to mark where each chromosome starts. Otherwise a
        // band moved from the end of one to the start of the next would leave the list unchanged.
        a.push_back(c->Nom + "|" + c->Anomalie);
        for (const auto &s : c->ListeStructures)
            for (TBrasChrom bras : TousLesBras)
                for (const TBandeChrom &b : s->ListeBandes[bras])
                    a.push_back(b.Libelle);
    }
    return a;
}

// Holds no state: it only lets the human and mouse lists below run through the same test body.
class FormuleAllerRetour : public ::testing::TestWithParam<CasAllerRetour>
{
};

TEST_P(FormuleAllerRetour, TheKaryotypeWritesBackItsFormulaAndADocumentKeepsIt)
{
    const CasAllerRetour &cas = GetParam();
    const TCaryotype &espece = Echantillon(cas.Document);
    const iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule(cas.Ecrite, espece);
    ASSERT_TRUE(faits.Valide());
    // Has to stop the test on a mismatch, because the loop uses the same index in both lists.
    ASSERT_EQ(faits.Lignes.size(), cas.Normalisees.size());
    for (std::size_t i = 0; i < faits.Lignes.size(); ++i) {
        const TCaryotype &k = *faits.Lignes[i].Caryotype;
        // The stored field and the function are checked separately, here and again after reading,
        // so neither can drift from the normalised text unnoticed.
        EXPECT_EQ(k.FormuleChrom, cas.Normalisees[i]);
        EXPECT_EQ(FormuleDuCaryotype(k), cas.Normalisees[i]);

        // A new store for each cell line, so nothing read earlier can be counted here. The
        // karyotype read is used through a pointer into this store, which therefore has to outlive
        // k2.
        DonneesKyx relu;
        const LignesTexte ecrit = DocumentCaryotype(k);
        const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(ecrit), relu, nullptr);
        ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
        const TCaryotype &k2 = *lu.CaryotypesPrincipaux[0];
        EXPECT_EQ(k2.FormuleChrom, cas.Normalisees[i]);
        EXPECT_EQ(FormuleDuCaryotype(k2), cas.Normalisees[i]);
        EXPECT_EQ(Adresses(k2), Adresses(k));
        // Writing again what was read catches a loss in any written field, including those the
        // formula and the band labels do not show.
        EXPECT_EQ(DocumentCaryotype(k2), ecrit);
    }
}

// The cell lines of a mosaic written side by side in one document read back as its karyotypes, in order,
// each with its title and formula.
TEST(FormuleAllerRetourMosaique, OneDocumentHoldsEveryCellLine)
{
    const iscn::CaryotypesFormule faits =
        iscn::CaryotypesDeFormule("mos 45,X[6]/46,XX[14]", Echantillon("homo-sapiens-400.XKyx"));
    ASSERT_TRUE(faits.Valide());
    // These are borrowed pointers: faits owns the karyotypes and has to stay alive as long as the
    // list is used.
    std::vector<const TCaryotype *> lignes;
    for (const iscn::LigneDeFormule &l : faits.Lignes)
        lignes.push_back(l.Caryotype.get());
    const LignesTexte ecrit = DocumentCaryotypes(lignes);

    DonneesKyx relu;
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(ecrit), relu, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lu.CaryotypesPrincipaux[i]->Nom, lignes[i]->Nom);
        EXPECT_EQ(FormuleDuCaryotype(*lu.CaryotypesPrincipaux[i]), FormuleDuCaryotype(*lignes[i]));
        EXPECT_EQ(Adresses(*lu.CaryotypesPrincipaux[i]), Adresses(*lignes[i]));
    }
    // The loop only compares the two sides with each other and would pass if both were wrong in
    // the same way, so the formulas are also given literally. The mos prefix and the cell counts 6
    // and 14 are not part of them.
    EXPECT_EQ(FormuleDuCaryotype(*lu.CaryotypesPrincipaux[0]), "45,X");
    EXPECT_EQ(FormuleDuCaryotype(*lu.CaryotypesPrincipaux[1]), "46,XX");
    EXPECT_EQ(DocumentCaryotypes({lu.CaryotypesPrincipaux[0], lu.CaryotypesPrincipaux[1]}), ecrit);
    // One karyotype alone is the same document as the list of it alone.
    EXPECT_EQ(DocumentCaryotype(*lignes[0]), DocumentCaryotypes({lignes[0]}));
}

// Several cases are typed out of order on purpose. In t(22;9)(q11.2;q34) the breakpoints move with
// their chromosomes, giving t(9;22)(q34;q11.2), and +21 typed before der(14;21) comes back after
// it, since the derivative is placed by its 14. Cases are named by position because a GoogleTest
// name cannot hold the punctuation of a formula, so one inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Humain400, FormuleAllerRetour,
    ::testing::Values(
        CasAllerRetour{"homo-sapiens-400.XKyx", "47,XY,+21", {"47,XY,+21"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "45,X", {"45,X"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "47,XXY", {"47,XXY"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "48,XY,+21,+13", {"48,XY,+13,+21"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XY,t(22;9)(q11.2;q34)", {"46,XY,t(9;22)(q34;q11.2)"}},
        CasAllerRetour{
            "homo-sapiens-400.XKyx", "46,XX,der(22)t(9;22)(q34;q11.2)", {"46,XX,der(22)t(9;22)(q34;q11.2)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx",
                       "47,XY,+der(22)t(11;22)(q23;q11.2)",
                       {"47,XY,+der(22)t(11;22)(q23;q11.2)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "45,XX,der(14;21)(q10;q10)", {"45,XX,der(14;21)(q10;q10)"}},
        CasAllerRetour{
            "homo-sapiens-400.XKyx", "46,XY,+21,der(14;21)(q10;q10)", {"46,XY,der(14;21)(q10;q10),+21"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XY,del(5)(p15.2)", {"46,XY,del(5)(p15.2)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,X,i(X)(q10)", {"46,X,i(X)(q10)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XX,r(7)(p22q36)", {"46,XX,r(7)(p22q36)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XY,inv(9)(p13q22)", {"46,XY,inv(9)(p13q22)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XX,dup(1)(q21q25)", {"46,XX,dup(1)(q21q25)"}},
        CasAllerRetour{
            "homo-sapiens-400.XKyx", "46,XY,t(2;8;14)(p21;q24;q32)", {"46,XY,t(2;8;14)(p21;q24;q32)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XX,ins(1;2)(p31;q21q31)", {"46,XX,ins(1;2)(p31;q21q31)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "45,XY,dic(9;20)(p13;q11.2)", {"45,XY,dic(9;20)(p13;q11.2)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "46,XY,add(7)(q22)", {"46,XY,add(7)(q22)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "47,XX,+mar", {"47,XX,+mar"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "47,XX,+i(12)(p10)", {"47,XX,+i(12)(p10)"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "mos 45,X[6]/46,XX[14]", {"45,X", "46,XX"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "47,XX,+8[12]/46,XX[8]", {"47,XX,+8", "46,XX"}},
        CasAllerRetour{"homo-sapiens-400.XKyx", "69,XXY", {"69,XXY"}}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

// The same body on a species with 40 chromosomes and bands named by letters: 41 is a trisomy here
// and 39,X has a single sex chromosome. The index starts again from 0, and the Souris prefix keeps
// these names apart from the human ones.
INSTANTIATE_TEST_SUITE_P(Souris, FormuleAllerRetour,
                         ::testing::Values(CasAllerRetour{"mus-musculus.XKyx", "41,XY,+16", {"41,XY,+16"}},
                                           CasAllerRetour{"mus-musculus.XKyx", "39,X", {"39,X"}},
                                           CasAllerRetour{"mus-musculus.XKyx",
                                                          "40,XY,t(5;1)(qB1;qC1)",
                                                          {"40,XY,t(1;5)(qC1;qB1)"}}),
                         [](const auto &info) { return "cas" + std::to_string(info.index); });

} // namespace
} // namespace caryo
