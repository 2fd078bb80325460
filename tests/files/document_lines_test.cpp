// Line splitting and the grammar of element lines.
#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_codes.h"
#include "files/document/document_error.h"
#include "files/document/document_lines.h"
#include "files/document/document_reader.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace caryo {
namespace {

// Copies the lines into strings of their own so that a whole text can be compared in one
// expectation.
std::vector<std::string> Lignes(const LignesKyx &l)
{
    std::vector<std::string> r;
    for (std::size_t i = 0; i < l.size(); ++i)
        r.emplace_back(l[i]);
    return r;
}

TEST(LignesKyx, AcceptsEveryLineEnd)
{
    using V = std::vector<std::string>;
    // CR LF counts as one line end, and an end after the last line does not open another, empty
    // one.
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("a\r\nb\r\n")), (V{"a", "b"}));
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("a\nb")), (V{"a", "b"}));
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("a\rb\r")), (V{"a", "b"}));
    // Two identical ends in a row enclose an empty line, and the kinds may be mixed in one text.
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("a\r\rb\n\nc")), (V{"a", "", "b", "", "c"}));
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("")), V{});
    // An empty text has no line, but a lone line end closes one empty line.
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte("\n")), V{""});
    // A NUL is ordinary content at this level. The length is given because the literal would
    // otherwise stop at the NUL.
    EXPECT_EQ(Lignes(LignesKyx::DepuisTexte(std::string("x\0y", 3))), V{std::string("x\0y", 3)});
}

TEST(LignesKyx, SurvivesMoves)
{
    // A short text lives inside the string object: the table must not point into a moved-from one.
    LignesKyx a = LignesKyx::DepuisTexte("ab\ncd");
    LignesKyx b = std::move(a);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1], "cd");
}

TEST(LignesKyx, MissingFileNamesTheFile)
{
    // Caught by hand and not with EXPECT_THROW, since the members of the error are examined too.
    try {
        ChargeLignesKyx("/nonexistent/folder/doc.XKyx");
        FAIL() << "no error";
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Fichier(), "/nonexistent/folder/doc.XKyx");
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/doc.XKyx"), std::string::npos);
        EXPECT_EQ(e.Ligne(), 0u);
    }
    EXPECT_THROW(ChargeLignesKyx(CARYO_TEST_DATA), ErreurDocumentKyx); // a folder cannot be read
}

struct CasValeurs
{
    const char *code;
    // A std::string and not a pointer, so that a line can contain a NUL.
    std::string ligne;
    std::vector<std::string> valeurs;
};

class LitValeursCodeCas : public ::testing::TestWithParam<CasValeurs>
{
};

TEST_P(LitValeursCodeCas, GivesTheValues)
{
    const CasValeurs &c = GetParam();
    std::vector<std::string> lues;
    // The values are taken as views and copied into strings for the comparison; the line belongs
    // to the test parameter, which outlives the loop.
    for (std::string_view v : LitValeursCode(c.code, c.ligne))
        lues.emplace_back(v);
    EXPECT_EQ(lues, c.valeurs) << c.ligne;
}

// One space after the name and one character before the closing mark are removed, and the rest
// belongs to the values: hence " a " and " b " with their blanks, and the 7 lost when it touches
// ">". In the last case NUL separates values as a tab does; the length 11 also takes in the
// literal's final NUL, which is passed over after ">".
INSTANTIATE_TEST_SUITE_P(
    Lignes, LitValeursCodeCas,
    ::testing::Values(CasValeurs{"Ch", "<Ch 1\t\t7 >", {"1", "", "7"}},
                      CasValeurs{"Ch", "  <ch 1\t\t7 >\t ", {"1", "", "7"}}, // any case, blanks around
                      CasValeurs{"Ch", "<Ch 1\t\t7>", {"1", "", ""}},        // the 7 is lost against ">"
                      CasValeurs{"Sp", "<Sp Mus\tmusculus />", {"Mus", "musculus"}},
                      CasValeurs{"Sp", "<Sp  a \t b  />", {" a ", " b "}}, // values keep their blanks
                      CasValeurs{"Ch", "<Ch >", {}}, CasValeurs{"Ch", "<Ch />", {}},
                      CasValeurs{"Ch", "<Ch 1\t7", {}},  // no closing mark: no values
                      CasValeurs{"Ch", "<Ch>", {}},      // no space after the name
                      CasValeurs{"S", "<Sp a\tb >", {}}, // Sp does not open S
                      CasValeurs{"Ch", "<", {}}, CasValeurs{"Ch", ">", {}},
                      CasValeurs{"Ch", std::string("<Ch a\0b\t >", 11), {"a", "b", ""}}));

TEST(ContientLeCode, ComparesCaseSensitively)
{
    EXPECT_TRUE(ContientLeCode("CH", "  <CH 1 >"));
    EXPECT_FALSE(ContientLeCode("CH", "<Ch 1 >"));
    // The name must end where the code ends: CHX does not count as CH.
    EXPECT_FALSE(ContientLeCode("CH", "<CHX 1 >"));
    // OuvreElement, by contrast, ignores case on both sides.
    EXPECT_TRUE(OuvreElement("ch", "<cH 1 >"));
}

TEST(DecoupeValeurs, KeepsEmptyValues)
{
    ValeursLigne v;
    // Two separators delimit three values, even when these are empty.
    DecoupeValeurs("\t\t", v);
    EXPECT_EQ(v.size(), 3u);
    // The list is refilled, not extended: the three values of the previous call are gone, and an
    // empty text gives no value instead of one empty one.
    DecoupeValeurs("", v);
    EXPECT_TRUE(v.empty());
}

TEST(DecoupeValeurs, SameAsSplittingByteByByte)
{
    // Every position of a separator against every alignment of the eight-byte scan.
    ValeursLigne v;
    // Lengths up to 39 cover several whole eight-byte blocks and every size of remainder.
    for (std::size_t taille = 0; taille < 40; ++taille) {
        for (std::size_t pos = 0; pos < taille; ++pos) {
            // Only tab and NUL separate. The other three must stay inside the value; 0x01 and 0x80
            // are bytes that a test for zero on a whole word can easily mistake.
            for (char sep : {'\t', '\0', '\n', '\x80', '\x01'}) {
                std::string texte(taille, 'a');
                texte[pos] = sep;
                // A second separator three bytes further often falls in the same block, so the
                // scan must not stop at the first one it finds there.
                if (pos + 3 < taille)
                    texte[pos + 3] = '\t';
                // The reference result, built one byte at a time: it starts with one empty value
                // and opens another at each separator.
                std::vector<std::string> attendu{""};
                for (char c : texte) {
                    if (c == '\t' || c == '\0')
                        attendu.emplace_back();
                    else
                        attendu.back() += c;
                }
                DecoupeValeurs(texte, v);
                ASSERT_EQ(std::vector<std::string>(v.begin(), v.end()), attendu) << taille << " " << pos;
            }
        }
    }
}

TEST(DecoupePremieresValeurs, TheFirstValuesOfDecoupeValeurs)
{
    // Separators at every position against every alignment of an eight-byte scan, for every count asked.
    ValeursLigne toutes;
    std::array<std::string_view, 7> premieres;
    for (std::size_t taille = 0; taille < 40; ++taille)
        for (std::size_t pos = 0; pos < taille; ++pos)
            for (char sep : {'\t', '\0', '\n', '\x80', '\x09', '\x0a', '\x01'}) {
                std::string texte(taille, 'a');
                texte[pos] = sep;
                // A tab every five bytes gives long texts more values than the array holds: length
                // 39 with a tab at 0 has ten, so the limit n is reached, while short texts run out
                // before it.
                for (std::size_t k = pos + 3; k < taille; k += 5)
                    texte[k] = '\t';
                DecoupeValeurs(texte, toutes);
                for (std::size_t n = 1; n <= premieres.size(); ++n) {
                    const std::size_t lues = DecoupePremieresValeurs(texte, std::span(premieres.data(), n));
                    // The result is the number of slots filled; those beyond it are not compared,
                    // as they may still hold views from an earlier call.
                    ASSERT_EQ(lues, std::min(n, toutes.size())) << taille << " " << pos << " " << n;
                    for (std::size_t i = 0; i < lues; ++i)
                        ASSERT_EQ(premieres[i], toutes[i]) << taille << " " << pos << " " << n << " " << i;
                }
            }
}

TEST(LitValeur, SameAsStrToReelInEitherLocale)
{
    // Both decimal marks, doubled signs, stray text, exponents, and numbers too long or too large
    // to be held exactly.
    const std::vector<std::string> textes{"12,5",
                                          "12.5",
                                          " -3.25 ",
                                          "+7",
                                          "+-7",
                                          "--7",
                                          "abc",
                                          "1.234,5",
                                          "1,5.",
                                          ".5",
                                          "5.",
                                          ".",
                                          ",",
                                          "-",
                                          "",
                                          " ",
                                          "1E+20",
                                          "1,5e-3",
                                          "0.1",
                                          "-0",
                                          "123456789012345",
                                          "1234567890123456789",
                                          "0.000000000000001",
                                          "1e400",
                                          "nan",
                                          "inf",
                                          "0x10",
                                          "12 5",
                                          "99999999999999.9",
                                          "12,",
                                          std::string(70, '1')};
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8", "C"}) {
        test::LocaleNumerique l(locale);
        // Fatal when the locale is not installed: the comparison would otherwise run under the
        // wrong decimal mark.
        ASSERT_TRUE(l.ok()) << locale;
        for (const std::string &t : textes) {
            const Real attendu = StrToReel(t);
            const Real lu = LitValeur(t);
            // The sign bit is compared as well because -0 equals 0. A NaN would fail, since it is
            // not equal to itself.
            EXPECT_TRUE(lu == attendu && std::signbit(lu) == std::signbit(attendu))
                << locale << " « " << t << " »: " << lu << " instead of " << attendu;
        }
    }
}

TEST(LitBandeKyx, ColourAsHexToIntReadsIt)
{
    for (const char *t : {"ff808080", "FF808080", "0", "000000001", "123456789", "FFFFFFFFF", "-1", "", "g",
                          "7fFfFfFf", " FF "}) {
        // Code, colour, start and end of a band; the end of 2 shows whether reading went on past
        // the colour.
        const ValeursLigne v{"1", t, "1", "2"};
        const TBandeChrom b = LitBandeKyx(v);
        // -1 marks a text that HexToInt refuses. The type is 64 bits wide so that no 32-bit colour
        // can be confused with it.
        std::int64_t attendu = -1;
        try {
            attendu = static_cast<std::uint32_t>(HexToInt(TrimVue(t)));
        } catch (const ErreurConversion &) {
        }
        if (attendu < 0) {
            EXPECT_EQ(b.Couleur, 0u) << t;
            EXPECT_EQ(b.Fin, 0) << t; // the values after a bad one are 0
        } else {
            EXPECT_EQ(b.Couleur, attendu) << t;
            EXPECT_EQ(b.Fin, 2) << t;
        }
    }
}

TEST(CodesKyx, TablesAndUnits)
{
    const CodesBrasKyx codes = InitialiseCodesKyx();
    EXPECT_EQ(codes[bcSat], "Sat");
    EXPECT_EQ(codes[bcStalk], "Stalk");
    EXPECT_EQ(codes[bcCourt], "p");
    EXPECT_EQ(codes[bcLong], "q");
    EXPECT_EQ(LitUnite("uccm0"), ucCM0);
    EXPECT_EQ(LitUnite("UCCMC"), ucCMc);
    EXPECT_EQ(LitUnite("UcPb"), ucPB);
    EXPECT_EQ(LitUnite("Ucmm"), ucMM);
    // An unknown unit falls back to ucMM, so the result does not tell it apart from a real "Ucmm".
    EXPECT_EQ(LitUnite(" UcPb"), ucMM); // units are not trimmed
    // Here blanks and case are both ignored, unlike the units above, and an unknown pair such as
    // ZW gives ts00.
    EXPECT_EQ(LitTypeDetSexe(" xy "), tsXY);
    EXPECT_EQ(LitTypeDetSexe("X0"), tsX0);
    EXPECT_EQ(LitTypeDetSexe("ZW"), ts00);
}

} // namespace
} // namespace caryo
