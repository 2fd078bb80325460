// A student's formula judged against the right one on the bands of the sample human (400 bands) and mouse
// documents; every expected judgement was worked out by hand.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_correction.h"
#include "biology/karyotype.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace caryo::iscn {
namespace {

using test::Echantillon;

// The bands of this document limit what a formula may name: del(9)(q34) reads on it, while
// del(9)(q34.1) is refused as an unknown band. Changing the sample to a finer one would therefore
// change the expected judgements.
const TCaryotype &Humain()
{
    return Echantillon("homo-sapiens-400.XKyx");
}
// Unlike the human sample, this one holds letter-named bands with sub-bands, such as qC1.1 within
// qC1, and its normal count is 40. An expectation valid for one species cannot be copied to the
// other.
const TCaryotype &Souris()
{
    return Echantillon("mus-musculus.XKyx");
}

// One fault as CorrigeFormule must report it. Where a fault compares two values, the right
// answer's comes first and the student's second: 47 expected and 46 written gives {"47", "46"}.
// Some codes put the chromosome or the kind of change in front, as in {"5", "dup", "del"}.
struct FauteAttendue
{
    CodeFaute Code;
    // Compared whole, so the number of arguments, their order and their exact spelling all count:
    // "22q11.2" with its chromosome, not "q11.2".
    std::vector<std::string> Arguments;
};

// One row of the tables below. The defaults make a row of two strings mean that the formulas are
// equivalent; a third element lists the faults, and a fourth names a reading or checking error.
struct CasCorrection
{
    const char *Juste;
    const char *Ecrite;
    std::vector<FauteAttendue> Fautes = {};          // none: the student's formula is right
    // VerifieCas looks at this first and returns, so faults listed in the same row would not be
    // compared. Rows that set it pass {} for them.
    std::optional<CodeErreur> Erreur = std::nullopt; // set: the student's text does not read or check
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CasCorrection. Without it a failing case would be named by the raw bytes of the struct instead
// of its two formulas.
void PrintTo(const CasCorrection &c, std::ostream *os)
{
    *os << "«" << c.Juste << "» / «" << c.Ecrite << "»";
}

// Lists the faults actually found, for the failure messages of VerifieCas; when the number of
// faults differs, this shows which one is extra or absent.
std::string Decrit(const std::vector<FauteFormule> &fautes)
{
    std::string s;
    for (const FauteFormule &f : fautes) {
        // Each entry opens with a newline so that the list starts under the assertion's own text.
        // The line number is that of the mosaic and counts from 0.
        s += "\n  code " + std::to_string(static_cast<int>(f.Code)) + " line " + std::to_string(f.Ligne);
        for (const std::string &a : f.Arguments)
            s += " «" + a + "»";
    }
    return s;
}

// Judges one row, in the order error, right formula, faults. The ASSERT macros return only from
// this function, not from the test that calls it, so a test should do nothing after the call that
// relies on its success.
void VerifieCas(const CasCorrection &c, const ReferenceIscn &reference)
{
    const CorrectionFormule r = CorrigeFormule(c.Juste, c.Ecrite, reference);
    if (c.Erreur) {
        ASSERT_EQ(r.Resultat, Jugement::Illisible) << Decrit(r.Fautes);
        // Fatal, because the next check dereferences the error.
        ASSERT_TRUE(r.Erreur);
        // Both codes are cast to int so that a failure prints numbers.
        EXPECT_EQ(static_cast<int>(r.Erreur->Code), static_cast<int>(*c.Erreur));
        // An unreadable text must bring no faults with it: the comparison with the right formula
        // yields nothing once reading fails.
        EXPECT_TRUE(r.Fautes.empty());
        return;
    }
    // The streamed message is evaluated only when the assertion fails, that is when an error is
    // present, so Erreur is not dereferenced while empty.
    ASSERT_FALSE(r.Erreur) << "code " << static_cast<int>(r.Erreur->Code);
    if (c.Fautes.empty()) {
        EXPECT_EQ(r.Resultat, Jugement::Juste) << Decrit(r.Fautes);
        // The verdict and the Juste() shortcut are checked apart so that they cannot drift from
        // each other.
        EXPECT_TRUE(r.Juste());
        EXPECT_TRUE(r.Fautes.empty());
        return;
    }
    EXPECT_EQ(r.Resultat, Jugement::Fautes);
    // Fatal, because the loop indexes both lists with the same k.
    ASSERT_EQ(r.Fautes.size(), c.Fautes.size()) << Decrit(r.Fautes);
    // Faults are matched by rank, so their order is part of the expectation: for 47,XY,+21
    // answered 46,XX the count comes first, then the sex, then the missing +21.
    for (std::size_t k = 0; k < c.Fautes.size(); ++k) {
        EXPECT_EQ(static_cast<int>(r.Fautes[k].Code), static_cast<int>(c.Fautes[k].Code))
            << "fault " << k << Decrit(r.Fautes);
        EXPECT_EQ(r.Fautes[k].Arguments, c.Fautes[k].Arguments) << "fault " << k << Decrit(r.Fautes);
    }
}

class CorrectionHumain400 : public ::testing::TestWithParam<CasCorrection>
{
};
TEST_P(CorrectionHumain400, JudgesTheFormula)
{
    // Built on the first case and kept for the later ones run in the same process, so that the
    // reference is not rebuilt for each row. It is const and passed by const reference, as the
    // rows share it.
    static const ReferenceIscn reference(Humain());
    VerifieCas(GetParam(), reference);
}

using F = CodeFaute;
using C = CodeErreur;

// Rows expected to be right although the texts differ. Reordering chromosomes is accepted only
// with their breakpoints moved alike: t(22;9)(q11.2;q34) still puts q34 on 9 and q11.2 on 22.
INSTANTIATE_TEST_SUITE_P(
    Equivalentes, CorrectionHumain400,
    ::testing::Values(
        CasCorrection{"47,XY,+21", "  47,XY,+21 "}, CasCorrection{"48,XY,+13,+21", "48,XY,+21,+13"},
        CasCorrection{"46,XX,del(5)(p15.2),inv(9)(p13q22)", "46,XX,inv(9)(p13q22),del(5)(p15.2)"},
        // Two changes of one chromosome, which the writer keeps in their written order.
        CasCorrection{"46,XX,del(5)(p15.2),dup(5)(q21q31)", "46,XX,dup(5)(q21q31),del(5)(p15.2)"},
        CasCorrection{"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(22;9)(q11.2;q34)"},
        CasCorrection{"46,XX,t(2;8;14)(p21;q24;q32)", "46,XX,t(14;2;8)(q32;p21;q24)"},
        CasCorrection{"47,XY,+der(22)t(9;22)(q34;q11.2)", "47,XY,+der(22)t(22;9)(q11.2;q34)"},
        CasCorrection{"45,XX,dic(9;20)(p13;q11.2)", "45,XX,dic(20;9)(q11.2;p13)"},
        CasCorrection{"45,XX,der(14;21)(q10;q10)", "45,XX,rob(14;21)(q10;q10)"},
        CasCorrection{"45,XX,der(14;21)(q10;q10)", "45,XX,rob(21;14)(q10;q10)"},
        CasCorrection{"45,XY,rob(14;21)(q10;q10)", "45,XY,der(21;14)(q10;q10)"},
        CasCorrection{"46,XY,der(14;21)(q10;q10),+21", "46,XY,+21,rob(14;21)(q10;q10)"},
        CasCorrection{"mos 45,X[15]/46,XX[5]", "45,X[15]/46,XX[5]"},
        CasCorrection{"47,XX,+21[12]/46,XX[8]", "mos 47,XX,+21[12]/46,XX[8]"},
        CasCorrection{"mos 45,X[10]/47,XXX[6]/46,XX[4]", "mos 47,XXX[6]/45,X[10]/46,XX[4]"},
        // A species page gives both sexes.
        CasCorrection{"46,XX ou 46,XY", "46,XY"}));

// Each row fixes which fault is chosen, not just that there is one. Matching changes are set aside
// first: for +13,+21 answered +13,+18 only +21 against +18 remains, giving one gain fault. Two
// bands swapped between chromosomes give one order fault, not two breakpoint faults. Where neither
// kind nor chromosome agrees, as del(5) against dup(7), the result is one missing change and one
// too many. A mosaic with the wrong number of lines gets that single fault.
INSTANTIATE_TEST_SUITE_P(
    Fautes, CorrectionHumain400,
    ::testing::Values(
        // The count and the sex field.
        CasCorrection{"47,XX,+21",
                      "46,XX",
                      {{F::NombreChromosomes, {"47", "46"}}, {F::RemaniementManquant, {"21", "+"}}}},
        CasCorrection{"47,XXY", "47,XXX", {{F::Sexe, {"XXY", "XXX"}}}},
        CasCorrection{"47,XY,+21",
                      "46,XX",
                      {{F::NombreChromosomes, {"47", "46"}},
                       {F::Sexe, {"XY", "XX"}},
                       {F::RemaniementManquant, {"21", "+"}}}},
        CasCorrection{
            "46,XX ou 46,XY", "45,X", {{F::NombreChromosomes, {"46", "45"}}, {F::Sexe, {"XX", "X"}}}},
        // A change missing or too many.
        CasCorrection{"46,XY,t(9;22)(q34;q11.2)", "46,XY", {{F::RemaniementManquant, {"9", "t"}}}},
        CasCorrection{"46,XX,del(5)(p15.2),inv(9)(p13q22)",
                      "46,XX,del(5)(p15.2)",
                      {{F::RemaniementManquant, {"9", "inv"}}}},
        CasCorrection{"46,XX,del(5)(p15.2)",
                      "46,XX,del(5)(p15.2),inv(9)(p13q22)",
                      {{F::RemaniementEnTrop, {"9", "inv"}}}},
        CasCorrection{"47,XY,+mar",
                      "46,XY",
                      {{F::NombreChromosomes, {"47", "46"}}, {F::RemaniementManquant, {"", "mar"}}}},
        CasCorrection{"46,XX,del(5)(p15.2)",
                      "46,XX,dup(7)(q11.2q22)",
                      {{F::RemaniementManquant, {"5", "del"}}, {F::RemaniementEnTrop, {"7", "dup"}}}},
        // Another kind on the same chromosomes.
        CasCorrection{
            "46,XX,dup(5)(q13q33)", "46,XX,del(5)(q13q33)", {{F::GenreDifferent, {"5", "dup", "del"}}}},
        CasCorrection{"45,XY,rob(14;21)(q10;q10)",
                      "45,XY,dic(14;21)(q10;q10)",
                      {{F::GenreDifferent, {"14", "rob", "dic"}}}},
        CasCorrection{"46,XY,der(22)t(9;22)(q34;q11.2)",
                      "46,XY,t(9;22)(q34;q11.2)",
                      {{F::GenreDifferent, {"22", "der", "t"}}}},
        CasCorrection{"47,XX,+21", "47,XX,+i(21)(q10)", {{F::GenreDifferent, {"21", "+", "i"}}}},
        // The same kind on other chromosomes.
        CasCorrection{"46,XY,t(9;22)(q34;q11.2)",
                      "46,XY,t(9;21)(q34;q11.2)",
                      {{F::ChromosomesDifferents, {"t", "9;22", "9;21"}}}},
        CasCorrection{
            "46,XX,del(5)(p15.2)", "46,XX,del(4)(p15.2)", {{F::ChromosomesDifferents, {"del", "5", "4"}}}},
        CasCorrection{"46,XY,der(22)t(9;22)(q34;q11.2)",
                      "46,XY,der(9)t(9;22)(q34;q11.2)",
                      {{F::ChromosomesDifferents, {"der", "22", "9"}}}},
        // Gains and losses.
        CasCorrection{"47,XY,+21", "47,XY,+18", {{F::GainPerte, {"+21", "+18"}}}},
        CasCorrection{"45,XY,-7", "45,XY,-5", {{F::GainPerte, {"-7", "-5"}}}},
        CasCorrection{"48,XY,+13,+21", "48,XY,+13,+18", {{F::GainPerte, {"+21", "+18"}}}},
        // Breakpoints: another band, a coarser level, another number or order.
        CasCorrection{
            "46,XY,t(9;22)(q34;q11.2)", "46,XY,t(9;22)(q34;q12)", {{F::PointCassure, {"22q11.2", "22q12"}}}},
        CasCorrection{
            "46,XY,t(9;22)(q34;q11.2)", "46,XY,t(22;9)(q12;q34)", {{F::PointCassure, {"22q11.2", "22q12"}}}},
        CasCorrection{
            "46,XX,inv(3)(q21q26.2)", "46,XX,inv(3)(q21q26)", {{F::PointCassure, {"3q26.2", "3q26"}}}},
        CasCorrection{"46,XX,inv(9)(p13q22)",
                      "46,XX,inv(9)(p12q21)",
                      {{F::PointCassure, {"9p13", "9p12"}}, {F::PointCassure, {"9q22", "9q21"}}}},
        CasCorrection{
            "46,XX,del(5)(q13q33)", "46,XX,del(5)(q13)", {{F::NombrePoints, {"5", "del", "2", "1"}}}},
        CasCorrection{"46,XX,dup(1)(q21q25)", "46,XX,dup(1)(q25q21)", {{F::OrdrePoints, {"1", "dup"}}}},
        CasCorrection{"46,XX,t(1;5)(q21;q31)", "46,XX,t(1;5)(q31;q21)", {{F::OrdrePoints, {"1", "t"}}}},
        // Whether the change adds a chromosome, whether it is uncertain.
        CasCorrection{"47,XX,+i(12)(p10)",
                      "46,XX,i(12)(p10)",
                      {{F::NombreChromosomes, {"47", "46"}}, {F::Ajout, {"12", "i", "+"}}}},
        CasCorrection{"46,XX,?inv(9)(p13q22)", "46,XX,inv(9)(p13q22)", {{F::Incertitude, {"9", "inv", "?"}}}},
        CasCorrection{"47,XY,+21", "47,XY,?+21", {{F::Incertitude, {"21", "+", ""}}}},
        // One slip, one fault: the other changes still match whatever their order.
        CasCorrection{"47,XY,t(9;22)(q34;q11.2),+21",
                      "47,XY,+21,t(22;9)(q12;q34)",
                      {{F::PointCassure, {"22q11.2", "22q12"}}}},
        CasCorrection{"46,XX,del(5)(p15.2),dup(5)(q21q31)",
                      "46,XX,dup(5)(q21q31),del(5)(p14)",
                      {{F::PointCassure, {"5p15.2", "5p14"}}}},
        // Mosaics.
        CasCorrection{"mos 45,X[15]/46,XX[5]",
                      "mos 45,X[5]/46,XX[15]",
                      {{F::Cellules, {"15", "5"}}, {F::Cellules, {"5", "15"}}}},
        CasCorrection{"mos 45,X[15]/46,XX[5]", "45,X", {{F::LignesMosaique, {"2", "1"}}}},
        CasCorrection{"47,XX,+21", "47,XX,+21[12]/46,XX[8]", {{F::LignesMosaique, {"1", "2"}}}},
        CasCorrection{"mos 45,X[15]/46,XX[5]",
                      "mos 45,X[15]/47,XXX[5]",
                      {{F::NombreChromosomes, {"46", "47"}}, {F::Sexe, {"XX", "XXX"}}}},
        CasCorrection{"47,XX,+21[12]/46,XX[8]", "47,XX,+18[12]/46,XX[8]", {{F::GainPerte, {"+21", "+18"}}}}));

// The student's text is judged first as in the formula field: a fault of writing or of count is the reader's
// or the check's.
INSTANTIATE_TEST_SUITE_P(
    Illisibles, CorrectionHumain400,
    ::testing::Values(
        CasCorrection{"47,XX,+21", "46,XX,+21", {}, C::NombreChromosomes},
        CasCorrection{"47,XY,+21", "47,XY+21", {}, C::VirguleManquante},
        CasCorrection{"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(9,22)(q34;q11.2)", {}, C::VirguleDansRemaniement},
        CasCorrection{"45,X", "45,XO", {}, C::SexeO},
        CasCorrection{"47,XY,+21", "47,XY,+23", {}, C::ChromosomeInconnu},
        CasCorrection{"46,XX,del(9)(q34)", "46,XX,del(9)(q34.1)", {}, C::BandeInconnue},
        CasCorrection{"46,XX", "", {}, C::Vide}));

// The same on a species of 40 telocentric chromosomes with letter-named bands.
class CorrectionSouris : public ::testing::TestWithParam<CasCorrection>
{
};
TEST_P(CorrectionSouris, JudgesTheFormula)
{
    // A reference of its own, since the chromosome count and the band names come from the species
    // it is built on.
    static const ReferenceIscn reference(Souris());
    VerifieCas(GetParam(), reference);
}

// The rob(5;19) rows count 39 because the fusion makes one chromosome of two. A finer band than
// the right one is a fault as well: qC1.1 for qC1. In the last row 46,XX is a valid human formula,
// but here it fails the count check before any comparison, since no change explains more than 40.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrectionSouris,
    ::testing::Values(
        CasCorrection{"39,XY,rob(5;19)(q10;q10)", "39,XY,der(19;5)(q10;q10)"},
        CasCorrection{"40,XY,t(1;5)(qC1;qB1)", "40,XY,t(5;1)(qB1;qC1)"},
        CasCorrection{"40,XX,del(1)(qC1)", "40,XX,del(1)(qC1.1)", {{F::PointCassure, {"1qC1", "1qC1.1"}}}},
        CasCorrection{"41,XY,+16", "41,XY,+15", {{F::GainPerte, {"+16", "+15"}}}},
        CasCorrection{"40,XX", "46,XX", {}, C::NombreChromosomes}));

// Where each fault is in the student's text, leading spaces included.
TEST(IscnCorrection, PointsAtTheFaultInTheStudentsText)
{
    struct Cas
    {
        const char *Juste;
        const char *Ecrite;
        // Position counts from 0 in the text as typed. In "  46,XY,t(9;22)(q34;q12)" the two
        // spaces take 0 and 1, the count and sex with their commas 2 to 7, t(9;22) 8 to 14 and
        // "(q34;" 15 to 19, so q12 starts at 20 with length 3.
        std::size_t Position, Longueur, Ligne;
    };
    // A length of 0 marks an insertion point: 46,XX,del(5)(p15.2) is 19 characters long, so the
    // missing inversion goes at 19, its end. For a wrong number of mosaic lines the place starts
    // after "mos ", at 4, and covers all 27 remaining characters.
    const Cas cas[] = {
        {"46,XY,t(9;22)(q34;q11.2)", "  46,XY,t(9;22)(q34;q12)", 20, 3, 0}, // the band
        {"46,XY,t(9;22)(q34;q11.2)", "46,XY,t(22;9)(q12;q34)", 14, 3, 0},   // reordered, still the band
        {"46,XX,del(5)(p15.2),inv(9)(p13q22)", "46,XX,del(5)(p15.2)", 19, 0,
         0},                                                           // where the missing change goes
        {"47,XY,+21", "47,XY,+18", 6, 3, 0},                           // the whole gain
        {"47,XXY", "47,XXX", 3, 3, 0},                                 // the sex field
        {"47,XX,+21", "46,XX", 0, 2, 0},                               // the count
        {"mos 45,X[15]/46,XX[5]", "mos 45,X[15]/47,XXX[5]", 13, 2, 1}, // the count of the second line
        {"mos 45,X[15]/46,XX[5]", "mos 45,X[5]/46,XX[15]", 8, 3, 0},   // the cell count
        {"mos 45,X[15]/46,XX[5]", "mos 45,X[15]/47,XXX[2]/46,XX[5]", 4, 27, 0}, // the whole mosaic
    };
    const ReferenceIscn reference(Humain());
    for (const Cas &c : cas) {
        const CorrectionFormule r = CorrigeFormule(c.Juste, c.Ecrite, reference);
        ASSERT_EQ(r.Resultat, Jugement::Fautes) << c.Ecrite;
        ASSERT_FALSE(r.Fautes.empty()) << c.Ecrite;
        // Only the first fault is located. Some rows give several, such as 46,XX for 47,XX,+21,
        // where the count precedes the missing gain.
        EXPECT_EQ(r.Fautes[0].Place.Position, c.Position) << c.Ecrite;
        EXPECT_EQ(r.Fautes[0].Place.Longueur, c.Longueur) << c.Ecrite;
        EXPECT_EQ(r.Fautes[0].Ligne, c.Ligne) << c.Ecrite;
    }
}

TEST(IscnCorrection, TheStudentsFaultComesBackAsTheFormulaFieldGivesIt)
{
    // Passes the karyotype itself instead of a ReferenceIscn, so this call form is exercised too.
    const CorrectionFormule r = CorrigeFormule("47,XX,+21", "46,XX,+21", Humain());
    ASSERT_EQ(r.Resultat, Jugement::Illisible);
    ASSERT_TRUE(r.Erreur);
    // The order is the reverse of a count fault's: first the number written, 46, then the one the
    // formula adds up to, 46 plus the extra 21.
    EXPECT_EQ(r.Erreur->Arguments, (std::vector<std::string>{"46", "47"}));
    // The suggestion is the whole formula with its count put right, not just the replaced number.
    EXPECT_EQ(r.Erreur->Suggestion, "47,XX,+21");
    EXPECT_EQ(r.Erreur->Place.Position, 0u);
}

// The student's text is valid here, so the error can come only from the right formula. It must
// give ReponseInvalide, not Illisible, which would blame the student.
TEST(IscnCorrection, ARightFormulaThatDoesNotHoldIsThePagesFault)
{
    const ReferenceIscn reference(Humain());
    // The first has a count that its gain contradicts, the second a semicolon for a comma, the
    // third a chromosome that humans lack. In the second, the answer 46,XX equals the first
    // alternative and is still not accepted: every alternative must hold before the student is
    // judged.
    for (const char *juste : {"46,XX,+21", "46,XX ou 46;XY", "47,XY,+23"}) {
        const CorrectionFormule r = CorrigeFormule(juste, "46,XX", reference);
        EXPECT_EQ(r.Resultat, Jugement::ReponseInvalide) << juste;
        EXPECT_TRUE(r.Erreur) << juste;
        EXPECT_TRUE(r.Fautes.empty()) << juste;
    }
}

} // namespace
} // namespace caryo::iscn
