// Formulas checked against the bands of the sample human (400 bands) and mouse documents, as the reader
// gives them.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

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

// One table row, filled in this field order by the aggregate initialisers below. A row holding
// just the formula expects acceptance; a row with a code expects that refusal.
struct CasVerification
{
    const char *Formule;
    std::optional<CodeErreur> Code = std::nullopt; // none: the formula holds
    // Zero-based offset in the formula of the character the error points at: in "47,XY,+23" it is
    // 7, the first digit after the plus sign. It may equal the length of the text when something
    // is missing at the end, as 2 for "46". It is not compared for accepted formulas.
    std::size_t Position = 0;
    // Null leaves the arguments unchecked. When set, it is compared as text with the first
    // argument alone, so later arguments need a test of their own.
    const char *Argument = nullptr; // the first argument expected, when given
};

// Builds the text shown when an assertion fails. The code is printed as its enum number, followed
// by the position and each argument.
std::string Decrit(const ErreurIscn &e)
{
    std::string s =
        "code " + std::to_string(static_cast<int>(e.Code)) + " at " + std::to_string(e.Place.Position);
    for (const std::string &a : e.Arguments)
        s += " «" + a + "»";
    return s;
}

// Parses first, then checks the parsed formula against the species. Every row must therefore be
// valid syntax, even one that expects a refusal, because a parse error stops the case before
// VerifieFormule runs. The function must keep returning void, since the ASSERT macros leave it
// with a plain return.
void VerifieCas(const CasVerification &c, const TCaryotype &k)
{
    const AnalyseIscn a = AnalyseFormule(c.Formule);
    ASSERT_TRUE(a.Valide()) << c.Formule << ": " << Decrit(*a.Erreur);
    const ReferenceIscn ref(k);
    const std::optional<ErreurIscn> e = VerifieFormule(a.Formule, ref);
    if (!c.Code) {
        // The streamed message is evaluated only when the expectation fails, that is when e holds
        // an error, so *e is not read on an empty optional.
        EXPECT_FALSE(e) << c.Formule << ": " << Decrit(*e);
        // Acceptance alone would not show which count was computed, so the count is worked out
        // again for each cell line: "mos 45,X[6]/46,XX[14]" must give 45 for the first and 46 for
        // the second.
        for (const LigneCellulaire &l : a.Formule.Lignes)
            EXPECT_EQ(NombreAttendu(l, ref), l.Nombre) << c.Formule;
        return;
    }
    // Stops here when no error came back, as the lines below dereference e.
    ASSERT_TRUE(e) << c.Formule;
    EXPECT_EQ(static_cast<int>(e->Code), static_cast<int>(*c.Code)) << c.Formule << ": " << Decrit(*e);
    EXPECT_EQ(e->Place.Position, c.Position) << c.Formule << ": " << Decrit(*e);
    if (c.Argument) {
        // An assertion rather than an expectation, because the next line reads element 0.
        ASSERT_FALSE(e->Arguments.empty()) << c.Formule;
        EXPECT_EQ(e->Arguments[0], c.Argument) << c.Formule;
    }
}

// The suite name ties a table to its tests. A separate fixture for each species keeps the human
// rows from running against the mouse document.
class IscnHumain400 : public ::testing::TestWithParam<CasVerification>
{
};
TEST_P(IscnHumain400, ChecksTheFormula)
{
    VerifieCas(GetParam(), Humain());
}

using C = CodeErreur;
// Counts follow from 22 autosome types: 69,XXY is 3 x 22 + 3, and 24,X,+21 is 22 + 1 + 1. A
// der(14;21) replaces two chromosomes with one, giving 45, and +21 brings it back to 46. In
// 46,X,i(X)(q10) the isochromosome stands for the second X; after XX it would make 47. For count
// errors the expected argument is the number as written, and for unknown bands it is the
// chromosome joined to the breakpoint, such as 5q99.
INSTANTIATE_TEST_SUITE_P(
    Table, IscnHumain400,
    ::testing::Values(
        CasVerification{"46,XX"}, CasVerification{"46,XY"}, CasVerification{"45,X"},
        CasVerification{"47,XXY"}, CasVerification{"69,XXY"}, CasVerification{"92,XXYY"},
        CasVerification{"23,X"}, CasVerification{"24,X,+21"}, CasVerification{"47,XY,+21"},
        CasVerification{"48,XY,+13,+21"}, CasVerification{"45,XY,-7"},
        CasVerification{"47,XY,+der(22)t(9;22)(q34;q11.2)"}, CasVerification{"46,XY,t(9;22)(q34;q11.2)"},
        CasVerification{"46,XY,der(9)t(9;22)(q34;q11.2)"},
        CasVerification{"46,XY,t(9;22)(q34;p13)"}, // 22p13 is the satellite
        CasVerification{"46,XX,del(5)(p15.2)"}, CasVerification{"46,XX,del(5)(q13q33)"},
        CasVerification{"46,XX,dup(1)(q21q25)"}, CasVerification{"46,XX,dup(1)(q25q21)"},
        CasVerification{"46,XX,inv(9)(p13q22)"},
        CasVerification{"46,XX,inv(3)(q21q26)"}, // 3q26: q26.1 to q26.3
        CasVerification{"46,XX,t(2;8;14)(p21;q24;q32)"}, CasVerification{"45,XX,der(14;21)(q10;q10)"},
        CasVerification{"45,XY,rob(14;21)(q10;q10)"}, CasVerification{"46,XY,der(14;21)(q10;q10),+21"},
        CasVerification{"46,X,i(X)(q10)"}, CasVerification{"46,X,t(X;1)(p11.2;q21)"},
        CasVerification{"47,XX,+i(12)(p10)"}, CasVerification{"46,XX,r(7)(p22q36)"},
        CasVerification{"46,XX,ins(1;2)(p31;q21q31)"}, CasVerification{"46,XX,ins(1)(p31q21q31)"},
        CasVerification{"45,XX,dic(9;20)(p13;q11.2)"}, CasVerification{"46,XY,add(7)(q22)"},
        CasVerification{"47,XY,+mar"}, CasVerification{"46,XX,?inv(9)(p13q22)"},
        CasVerification{"mos 45,X[6]/46,XX[14]"}, CasVerification{"47,XX,+8[12]/46,XX[8]"},
        // Refusals: the count, then what the species lacks, then the rules of each kind.
        CasVerification{"46,XX,+21", C::NombreChromosomes, 0, "46"},
        CasVerification{"46,XY,-7", C::NombreChromosomes, 0, "46"},
        CasVerification{"46,XX,der(14;21)(q10;q10)", C::NombreChromosomes, 0, "46"},
        // A sex chromosome's change is written besides the normal ones of the sex field, not among them.
        CasVerification{"46,XX,i(X)(q10)", C::NombreChromosomes, 0, "46"},
        CasVerification{"mos 45,X[6]/47,XX[14]", C::NombreChromosomes, 12, "47"},
        CasVerification{"47,XY,+23", C::ChromosomeInconnu, 7, "23"},
        CasVerification{"47,XY,+99", C::ChromosomeInconnu, 7, "99"},
        CasVerification{"46,XZ", C::SexeInconnu, 4, "Z"}, CasVerification{"46", C::SexeManquant, 2},
        CasVerification{"46,XX,del(5)(q99)", C::BandeInconnue, 13, "5q99"},
        CasVerification{"46,XX,del(9)(q34.1)", C::BandeInconnue, 13, "9q34.1"}, // finer than the document
        CasVerification{"46,XX,del(5)(q3)", C::BandeInconnue, 13, "5q3"},       // a region, not a band
        CasVerification{"46,XX,t(2;8;14)(p21;q24)", C::NombrePoints, 6, "t(2;8;14)"},
        CasVerification{"46,XX,t(9;22)(q34)", C::NombrePoints, 6, "t(9;22)"},
        CasVerification{"46,XX,inv(9)(p13)", C::NombrePoints, 6, "inv(9)"},
        CasVerification{"46,XX,t(9;22)", C::ParentheseAttendue, 13},
        CasVerification{"46,XX,del(5)(p15q33)", C::DeletionTraverseCentromere, 13},
        CasVerification{"46,XX,dup(5)(p14q13)", C::DuplicationTraverseCentromere, 13},
        CasVerification{"46,XX,r(7)(q22q36)", C::AnneauMemeBras, 11},
        CasVerification{"46,XX,i(X)(q21)", C::CentromereAttendu, 11, "i"},
        CasVerification{"45,XX,rob(14;21)(q11.2;q10)", C::CentromereAttendu, 17, "rob"},
        CasVerification{"46,XX,der(9)t(1;22)(q21;q11.2)", C::DeriveHorsOrigine, 10, "9"},
        CasVerification{"46,XX,der(9)", C::DeriveSansOrigine, 6},
        CasVerification{"46,XX,del(5;6)(q13;q13)", C::NombreChromosomesRemaniement, 6, "del"},
        CasVerification{"46,XX,t(9)(q34)", C::NombreChromosomesRemaniement, 6, "t"}));

// The same notation on a species of 40 telocentric chromosomes with letter-named bands.
class IscnSouris : public ::testing::TestWithParam<CasVerification>
{
};
TEST_P(IscnSouris, ChecksTheFormula)
{
    VerifieCas(GetParam(), Souris());
}

// With 19 autosome types, 40,XX is 2 x 19 + 2 and 20,X is 19 + 1. Some rows break several rules
// and so fix which error wins: 46,XY,t(9;22)(q34;q11.2) has a wrong count and a band 9q34 that
// mouse lacks, yet the unknown chromosome 22 is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Table, IscnSouris,
    ::testing::Values(CasVerification{"40,XX"}, CasVerification{"40,XY"}, CasVerification{"39,X"},
                      CasVerification{"41,XXY"}, CasVerification{"20,X"}, CasVerification{"41,XY,+16"},
                      CasVerification{"40,XX,del(1)(qC1)"}, // C1.1 to C1.3
                      CasVerification{"40,XX,del(1)(qA)"},  // A1 to A5
                      CasVerification{"40,XX,del(1)(qC1.1qE1)"}, CasVerification{"39,XY,rob(5;19)(q10;q10)"},
                      CasVerification{"40,XY,t(1;5)(qC1;qB1)"}, CasVerification{"40,X,i(X)(q10)"},
                      CasVerification{"41,XY,+mar"}, CasVerification{"mos 39,X[6]/40,XX[14]"},
                      CasVerification{"46,XX", C::NombreChromosomes, 0, "46"},
                      CasVerification{"47,XY,+21", C::ChromosomeInconnu, 7, "21"},
                      CasVerification{"40,XY,rob(5;19)(q10;q10)", C::NombreChromosomes, 0, "40"},
                      CasVerification{"46,XY,t(9;22)(q34;q11.2)", C::ChromosomeInconnu, 10, "22"},
                      CasVerification{"40,XY,t(9;12)(q34;qA)", C::BandeInconnue, 14, "9q34"},
                      CasVerification{"40,XX,del(1)(qI1)", C::BandeInconnue, 13, "1qI1"},
                      CasVerification{"40,XX,del(1)(p15.2)", C::BandeInconnue, 13, "1p15.2"},
                      CasVerification{"40,XX,r(1)(qA1qH6)", C::AnneauMemeBras, 11}));

// Covers what the tables leave out: the second argument, which is the computed count (46 + 1 =
// 47), and the suggestion, which changes the number and keeps the rest of the formula.
TEST(IscnCheck, CountErrorSuggestsTheRightCount)
{
    const AnalyseIscn a = AnalyseFormule("46,XX,+21");
    ASSERT_TRUE(a.Valide());
    const auto e = VerifieFormule(a.Formule, Humain());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Arguments, (std::vector<std::string>{"46", "47"}));
    EXPECT_EQ(e->Suggestion, "47,XX,+21");
}

TEST(IscnCheck, FindsTheBandsABreakpointNames)
{
    const ReferenceIscn ref(Humain());
    const TChromosome *c9 = ref.Chromosome("9");
    const TChromosome *c8 = ref.Chromosome("8");
    ASSERT_TRUE(c9 && c8);
    // Counts types, not copies: 22, although a diploid cell has 44 autosomes.
    EXPECT_EQ(ref.NombreTypesAutosomes(), 22);
    EXPECT_EQ(ref.LettresSexuelles(), "XY");

    PointCassure q24{'q', "24", {}};
    const auto b = ref.Bandes(*c8, q24); // 8q24.1 to 8q24.3, the last three of the long arm
    ASSERT_TRUE(b);
    // The indices returned by Bandes are positions in this list, the bands of one arm in the first
    // structure of the chromosome.
    const auto &q8 = c8->ListeStructures[0]->ListeBandes[bcLong];
    EXPECT_EQ(b->Premiere.Bras, bcLong);
    EXPECT_EQ(b->Premiere.Indice, q8.size() - 3);
    // Derniere is inclusive: in a list of n bands, n - 3 to n - 1 covers the three parts of q24.
    EXPECT_EQ(b->Derniere.Indice, q8.size() - 1);
    // The band name carries no arm letter, so the arm has to be read from Bras.
    EXPECT_EQ(NomBandeIscn(q8[b->Premiere.Indice]), "24.1");

    PointCassure p10{'p', "10", {}};
    const auto c = ref.Bandes(*c9, p10); // the centromere: next to the last band of the short arm
    ASSERT_TRUE(c);
    // The flag is what tells p10 from a breakpoint inside that last band, since the arm and index
    // are those of an ordinary band.
    EXPECT_TRUE(c->Centromere);
    EXPECT_EQ(c->Premiere.Bras, bcCourt);
    EXPECT_EQ(c->Premiere.Indice, c9->ListeStructures[0]->ListeBandes[bcCourt].size() - 1);

    // Breakpoints in reverse order: an inverted duplication.
    PointCassure q21{'q', "21", {}}, q25{'q', "25", {}};
    const TChromosome *c1 = ref.Chromosome("1");
    const auto b21 = ref.Bandes(*c1, q21), b25 = ref.Bandes(*c1, q25);
    ASSERT_TRUE(b21 && b25);
    // Compares the end of q21 with the start of q25, so the two ranges must be wholly apart and
    // not merely start in order.
    EXPECT_TRUE(b21->Derniere < b25->Premiere);
    EXPECT_FALSE(b25->Premiere < b21->Derniere);

    PointCassure p13{'p', "13", {}};
    const auto s = ref.Bandes(*ref.Chromosome("21"), p13);
    ASSERT_TRUE(s);
    // The breakpoint is written with p, but its band lies in the satellite list. Code that looks
    // up the band must use the returned Bras and not derive the arm from the letter.
    EXPECT_EQ(s->Premiere.Bras, bcSat);
}

} // namespace
} // namespace caryo::iscn
