/*
 * Checks that karyotype formulas are read into a structure, refused with a precise error, or
 * written back in one normal form. AnalyseFormule returns a result whose Valide() tells which half
 * to read: Formule on success, Erreur on failure. The tests therefore assert it before going
 * further. Refusals and normal forms are tables run through parameterised fixtures, one row per
 * case. The writer's tests pass its output through the reader again, so the two must agree on the
 * notation.
 */
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace caryo::iscn {
namespace {

TEST(IscnParser, ReadsTheParts)
{
    // Places are byte offsets from 0 in the whole text, the "mos " prefix included, which is why
    // the count 47 stands at 4 and the sex chromosomes at 7.
    const AnalyseIscn a = AnalyseFormule("mos 47,XY,+?der(22)t(9;22)(q34;q11.2)[12]/46,XY[8]");
    // The message after << is evaluated only when the assertion fails, which is when Erreur holds
    // something to read.
    ASSERT_TRUE(a.Valide()) << static_cast<int>(a.Erreur->Code) << " at " << a.Erreur->Place.Position;
    const Formule &f = a.Formule;
    EXPECT_TRUE(f.Mos);
    ASSERT_EQ(f.Lignes.size(), 2u);
    const LigneCellulaire &l = f.Lignes[0];
    EXPECT_EQ(l.Nombre, 47);
    EXPECT_EQ(l.PlaceNombre.Position, 4u);
    EXPECT_EQ(l.Sexe, "XY");
    EXPECT_EQ(l.PlaceSexe.Position, 7u);
    ASSERT_EQ(l.Cellules, 12);
    ASSERT_EQ(l.Remaniements.size(), 1u);
    const Remaniement &r = l.Remaniements[0];
    EXPECT_TRUE(r.Ajoute);
    EXPECT_TRUE(r.Incertain);
    // The place of a change starts at its sign: '+' is byte 10, '?' 11 and "der" 12.
    EXPECT_EQ(r.Place.Position, 10u);
    EXPECT_EQ(r.Genre(), GenreRemaniement::Der);
    ASSERT_EQ(r.Principale.Chromosomes.size(), 1u);
    EXPECT_EQ(r.Principale.Chromosomes[0].Nom, "22");
    EXPECT_EQ(r.Principale.Chromosomes[0].Place.Position, 16u);
    // In der(22)t(9;22) the derivative is the main anomaly, and the translocation that produced it
    // is listed among its origins.
    ASSERT_EQ(r.Origines.size(), 1u);
    const Anomalie &t = r.Origines[0];
    EXPECT_EQ(t.Genre, GenreRemaniement::T);
    ASSERT_EQ(t.Chromosomes.size(), 2u);
    EXPECT_EQ(t.Chromosomes[1].Nom, "22");
    ASSERT_EQ(t.Points.size(), 2u);
    // Points has one list per chromosome, in the same order as Chromosomes, so Points[1] holds the
    // breaks of chromosome 22.
    ASSERT_EQ(t.Points[1].size(), 1u);
    EXPECT_EQ(t.Points[1][0].Bras, 'q');
    EXPECT_EQ(t.Points[1][0].Bande, "11.2");
    EXPECT_EQ(t.Points[1][0].Place.Position, 31u);
    // The five bytes are "q11.2", arm letter included, although Bande holds the band without it.
    EXPECT_EQ(t.Points[1][0].Place.Longueur, 5u);
    EXPECT_FALSE(f.Lignes[1].Cellules == std::nullopt);
    EXPECT_TRUE(f.Lignes[1].Normale());
}

TEST(IscnParser, ReadsSeveralBreakpointsOfOneChromosome)
{
    const AnalyseIscn a =
        AnalyseFormule("46,XX,ins(1)(p31q21q31),inv(9)(p13q22),i(X)(q10),r(7)(p22q36),46,XX");
    ASSERT_FALSE(a.Valide()); // a second count is no change
    const AnalyseIscn b = AnalyseFormule("46,XX,ins(1)(p31q21q31),inv(9)(p13q22),r(7)(p22q36),+mar");
    ASSERT_TRUE(b.Valide());
    const auto &rs = b.Formule.Lignes[0].Remaniements;
    ASSERT_EQ(rs.size(), 4u);
    // A single chromosome gives a single list of points, even with several breaks: p31q21q31 is
    // split at each arm letter into three entries of that list.
    ASSERT_EQ(rs[0].Principale.Points.size(), 1u);
    EXPECT_EQ(rs[0].Principale.Points[0].size(), 3u);
    EXPECT_EQ(rs[0].Principale.Points[0][1].Texte(), "q21");
    EXPECT_TRUE(rs[0].Principale.Points[0][2].Bras == 'q');
    EXPECT_EQ(rs[3].Genre(), GenreRemaniement::Mar);
    EXPECT_TRUE(rs[3].Ajoute);
}

// One refusal: the text, the code expected, the byte offset expected and the corrected formula
// where the row gives one.
struct CasErreur
{
    const char *Formule;
    CodeErreur Code;
    std::size_t Position;
    const char *Suggestion; // nullptr: none expected
};

// Needs no members, since TestWithParam supplies GetParam(). Being a class of its own ties the
// table below to this suite.
class IscnParserRefuses : public ::testing::TestWithParam<CasErreur>
{
};

TEST_P(IscnParserRefuses, NamesTheFaultAndItsPlace)
{
    const CasErreur &c = GetParam();
    const AnalyseIscn a = AnalyseFormule(c.Formule);
    // Must be an ASSERT: the lines below dereference Erreur, which a formula accepted by mistake
    // would not have.
    ASSERT_FALSE(a.Valide()) << c.Formule;
    // Cast to int so that a mismatch prints as two numbers.
    EXPECT_EQ(static_cast<int>(a.Erreur->Code), static_cast<int>(c.Code)) << c.Formule;
    // In "47,XY+21" the comma is missing before the '+', at byte 5. For a parenthesis left open
    // the place is the opening one: byte 12 in "46,XX,del(5)(q13", not the end of the text.
    EXPECT_EQ(a.Erreur->Place.Position, c.Position) << c.Formule;
    // Only rows that give a text compare it, as a null pointer is no string to compare with.
    if (c.Suggestion) {
        // The suggestion mends the whole formula, not just the place reported: t(9,22)(q34,q11.2)
        // is reported at the first comma, byte 9, yet both commas become semicolons.
        EXPECT_EQ(a.Erreur->Suggestion, c.Suggestion) << c.Formule;
    }
}

// Worked out by hand: the place is the byte the reader stops at.
INSTANTIATE_TEST_SUITE_P(
    Table, IscnParserRefuses,
    ::testing::Values(CasErreur{"", CodeErreur::Vide, 0, nullptr},
                      CasErreur{"   ", CodeErreur::Vide, 3, nullptr},
                      CasErreur{"45,XO", CodeErreur::SexeO, 3, "45,X"},
                      CasErreur{"46,xy", CodeErreur::SexeMinuscules, 3, "46,XY"},
                      CasErreur{"47,XY+21", CodeErreur::VirguleManquante, 5, "47,XY,+21"},
                      CasErreur{"48,XY,+13+21", CodeErreur::VirguleManquante, 9, "48,XY,+13,+21"},
                      CasErreur{"69.XX", CodeErreur::PointAuLieuDeVirgule, 2, "69,XX"},
                      CasErreur{"46, XX", CodeErreur::EspaceInattendu, 3, "46,XX"},
                      CasErreur{"46,XX,t(9,22)(q34;q11.2)", CodeErreur::VirguleDansRemaniement, 9,
                                "46,XX,t(9;22)(q34;q11.2)"},
                      CasErreur{"46,XX,t(9,22)(q34,q11.2)", CodeErreur::VirguleDansRemaniement, 9,
                                "46,XX,t(9;22)(q34;q11.2)"},
                      CasErreur{"46,XX,t(9;22)(q34,q11.2)", CodeErreur::VirguleDansRemaniement, 17,
                                "46,XX,t(9;22)(q34;q11.2)"},
                      CasErreur{"46,XX,del(5(q13)", CodeErreur::CaractereInattendu, 11, nullptr},
                      CasErreur{"46,XX,del(5)(q13", CodeErreur::ParentheseNonFermee, 12, nullptr},
                      CasErreur{"46,XX,t(9;22", CodeErreur::ParentheseNonFermee, 7, nullptr},
                      CasErreur{"46,XX,del(5)(q13))", CodeErreur::ParentheseNonOuverte, 17, nullptr},
                      CasErreur{"46,XX,del5", CodeErreur::ParentheseAttendue, 9, nullptr},
                      CasErreur{"46,XX,trans(9;22)", CodeErreur::RemaniementInconnu, 6, nullptr},
                      CasErreur{"46,XX,21", CodeErreur::RemaniementInconnu, 6, nullptr},
                      CasErreur{"46,XX,-del(5)(q13)", CodeErreur::SignePerteStructurel, 6, nullptr},
                      CasErreur{"46,XX,del(5)(q)", CodeErreur::BandeMalFormee, 13, nullptr},
                      CasErreur{"46,XX,del(5)(13)", CodeErreur::BandeMalFormee, 13, nullptr},
                      CasErreur{"46,XX,,+21", CodeErreur::ChampVide, 5, nullptr},
                      CasErreur{"46,XX,", CodeErreur::ChampVide, 5, nullptr},
                      CasErreur{"XX,46", CodeErreur::NombreAttendu, 0, nullptr},
                      CasErreur{"12345,XX", CodeErreur::NombreTropGrand, 0, nullptr},
                      CasErreur{"46,XX[0]", CodeErreur::CellulesNulles, 5, nullptr},
                      CasErreur{"45,X[6]/46,XX[0]", CodeErreur::CellulesNulles, 13, nullptr},
                      CasErreur{"46,XX[a]", CodeErreur::CellulesMalFormees, 5, nullptr},
                      CasErreur{"46,XX[12", CodeErreur::CellulesMalFormees, 5, nullptr},
                      CasErreur{"45,X[6]/46,XX", CodeErreur::CellulesManquantes, 8, nullptr},
                      CasErreur{"mos 46,XX[14]/45,X[6]", CodeErreur::LigneNormaleNonDerniere, 4, nullptr},
                      CasErreur{"45,X[6]/", CodeErreur::LigneVide, 7, nullptr},
                      CasErreur{"/45,X[6]", CodeErreur::LigneVide, 0, nullptr},
                      CasErreur{"45,X[6]///46,XX[14]", CodeErreur::TroisBarres, 7, nullptr},
                      CasErreur{"46,XX[6]//46,XY[14]", CodeErreur::Chimere, 8, nullptr},
                      CasErreur{"chi 46,XX[6]/46,XY[14]", CodeErreur::Chimere, 0, nullptr},
                      CasErreur{"47,XX,+8[5]/idem,+9[3]", CodeErreur::NonPrisEnCharge, 12, nullptr},
                      CasErreur{"47,XX,+8[cp5]", CodeErreur::NonPrisEnCharge, 9, nullptr},
                      CasErreur{"46,XX,del(5)(q13)é", CodeErreur::CaractereInattendu, 17, nullptr}));

TEST(IscnParser, RefusesAnyLongOrNestedTextQuickly)
{
    // A steady clock is not moved by changes to the system time, so the difference taken at the
    // end is reliable.
    const auto debut = std::chrono::steady_clock::now();
    // Over a million signs, refused for their length and not for the first character that fits no
    // rule.
    const AnalyseIscn longue = AnalyseFormule(std::string(1 << 20, '+'));
    ASSERT_FALSE(longue.Valide());
    EXPECT_EQ(static_cast<int>(longue.Erreur->Code), static_cast<int>(CodeErreur::TropLong));
    // This one is within the length limit, so it reaches the reader proper, which stops where a
    // chromosome should follow a parenthesis instead of going down 4000 levels.
    const AnalyseIscn profonde = AnalyseFormule("46,XX,del" + std::string(4000, '('));
    ASSERT_FALSE(profonde.Valide());
    EXPECT_EQ(static_cast<int>(profonde.Erreur->Code), static_cast<int>(CodeErreur::ChromosomeAttendu));
    // A long but well-formed line is read whole.
    std::string beaucoup = "46,XX";
    // Each pass adds four bytes, and the test made beforehand keeps the text strictly below
    // LongueurMaxFormule. The count stays at 46 whatever is gained, since the reader does not
    // check it against the changes.
    while (beaucoup.size() + 4 < LongueurMaxFormule)
        beaucoup += ",+21";
    EXPECT_TRUE(AnalyseFormule(beaucoup).Valide());
    // Not a timing: a reader that recursed or rescanned would take seconds here, not microseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
}

// A formula as someone may write it, and the single form the writer must give for it.
struct CasEcriture
{
    const char *Ecrite;
    const char *Normalisee;
};

class IscnWriterNormalises : public ::testing::TestWithParam<CasEcriture>
{
};

// Goes through reader, writer, reader and writer again. The second round shows that the output is
// itself readable and that sorting it once more changes nothing.
TEST_P(IscnWriterNormalises, EquivalentWritingsGiveOneFormula)
{
    const CasEcriture &c = GetParam();
    const AnalyseIscn a = AnalyseFormule(c.Ecrite);
    ASSERT_TRUE(a.Valide()) << c.Ecrite << ": code " << static_cast<int>(a.Erreur->Code);
    const std::string s = EcritFormule(a.Formule);
    EXPECT_EQ(s, c.Normalisee) << c.Ecrite;
    // The normalised formula is its own normal form.
    const AnalyseIscn b = AnalyseFormule(s);
    ASSERT_TRUE(b.Valide()) << s;
    EXPECT_EQ(EcritFormule(b.Formule), s);
}

// Changes on sex chromosomes come first, then the numbered ones in ascending order, then markers;
// for one chromosome, a gain precedes a structural change, as +5 before del(5). Reordering a
// translocation moves its breakpoints along: t(22;9)(q11.2;q34) becomes t(9;22)(q34;q11.2). An
// insertion keeps its order, because the receiving chromosome is named first. A change on two
// chromosomes is placed by the smaller, so der(14;21) precedes +21.
INSTANTIATE_TEST_SUITE_P(
    Table, IscnWriterNormalises,
    ::testing::Values(CasEcriture{"46,XX", "46,XX"}, CasEcriture{"  47,XY,+21 ", "47,XY,+21"},
                      CasEcriture{"48,XY,+21,+13", "48,XY,+13,+21"},
                      CasEcriture{"47,XX,del(5)(p15.2),+5", "47,XX,+5,del(5)(p15.2)"},
                      CasEcriture{"46,X,del(5)(p15.2),i(X)(q10)", "46,X,i(X)(q10),del(5)(p15.2)"},
                      CasEcriture{"46,XY,t(22;9)(q11.2;q34)", "46,XY,t(9;22)(q34;q11.2)"},
                      CasEcriture{"46,XY,t(14;8;2)(q32;q24;p21)", "46,XY,t(2;8;14)(p21;q24;q32)"},
                      CasEcriture{"45,XX,rob(21;14)(q10;q10)", "45,XX,rob(14;21)(q10;q10)"},
                      CasEcriture{"46,XY,+21,der(21;14)(q10;q10)", "46,XY,der(14;21)(q10;q10),+21"},
                      CasEcriture{"47,XY,+der(22)t(9;22)(q34;q11.2)", "47,XY,+der(22)t(9;22)(q34;q11.2)"},
                      CasEcriture{"46,XX,ins(2;1)(q21;p31p33)", "46,XX,ins(2;1)(q21;p31p33)"},
                      CasEcriture{"47,XY,+mar,+8", "47,XY,+8,+mar"},
                      CasEcriture{"46,XX,?inv(9)(p13q22)", "46,XX,?inv(9)(p13q22)"},
                      CasEcriture{"mos 45,X[6]/46,XX[14]", "mos 45,X[6]/46,XX[14]"},
                      CasEcriture{"47,XX,+8[12]/46,XX[8]", "47,XX,+8[12]/46,XX[8]"},
                      CasEcriture{"40,XY,del(1)(qC1)", "40,XY,del(1)(qC1)"}));

} // namespace
} // namespace caryo::iscn
