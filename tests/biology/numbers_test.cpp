/*
 * Checks the conversions between numbers and text under a French and an English numeric locale,
 * then the minimum and maximum helpers. The fixture saves the numeric locale of the process and
 * restores it, and its tests switch that shared state with Utilise as they go. Tables give
 * accepted and refused texts; random values are then written under one locale and read under
 * another. There the locale has to be chosen before each conversion, since writing takes its
 * decimal separator from it.
 */
#include "biology/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace caryo;

namespace {

constexpr const char *Francais = "fr_FR.UTF-8";
constexpr const char *Anglais = "en_US.UTF-8";

// Runs a test under a numeric locale and puts the previous one back afterwards.
class SousLocale : public ::testing::Test
{
protected:
    // A null locale only asks for the current name. The result is copied into a string because a
    // later setlocale may overwrite the buffer it points to.
    void SetUp() override { precedente_ = std::setlocale(LC_NUMERIC, nullptr); }
    void TearDown() override { std::setlocale(LC_NUMERIC, precedente_.c_str()); }

    // The install script generates both locales; a missing one is a broken installation, not a skip.
    static void Utilise(const char *locale)
    {
        // setlocale returns null and leaves the locale as it was when it cannot honour the name. A
        // fatal assertion needs a function returning void, and it leaves only this function, not
        // the calling test.
        ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr) << "locale " << locale << " is not installed";
    }

private:
    std::string precedente_;
};

} // namespace

TEST_F(SousLocale, SeparateurDuLocaleEtLAutre)
{
    Utilise(Francais);
    EXPECT_EQ(SymbDec(), ',');
    EXPECT_EQ(NotSymbDec(), '.');
    Utilise(Anglais);
    EXPECT_EQ(SymbDec(), '.');
    EXPECT_EQ(NotSymbDec(), ',');
    // The C locale defines no thousands separator, yet the other separator is still a comma: the
    // pair is point and comma, whichever is the decimal sign.
    Utilise("C");
    EXPECT_EQ(SymbDec(), '.');
    EXPECT_EQ(NotSymbDec(), ',');
}

TEST_F(SousLocale, StrToReelLitLesDeuxSeparateursDansLesDeuxLocales)
{
    struct Cas
    {
        const char *texte;
        Real attendu;
    };
    // Spaces around the number are accepted, and digits may be missing on one side of the
    // separator. With an exponent, 1,5E2 gives 1.5 x 100 = 150. The refused texts include forms
    // that strtod would take, such as 0x10, nan and inf, and 1e400, which exceeds a double. The
    // result alone does not tell a refusal from a real zero.
    const Cas cas[] = {
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"-3,25", -3.25},
        {"+2.5", 2.5},
        {"42", 42},
        {"0", 0},
        {"-0,5", -0.5},
        {",5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1,5E2", 150},
        {"2.5e-3", 0.0025},
        {" 7,5 ", 7.5},
        {"\t-1.25", -1.25},
        // What does not convert reads as 0.
        {"abc", 0},
        {"", 0},
        {"1.234,5", 0},
        {"1,234.5", 0},
        {"1,2,3", 0},
        {"1.2.3", 0},
        {"12a", 0},
        {"+-1", 0},
        {"++1", 0},
        {"-", 0},
        {"0x10", 0},
        {"nan", 0},
        {"inf", 0},
        {"-infinity", 0},
        {"1e400", 0},
        {"1 000", 0},
    };
    for (const char *locale : {Francais, Anglais}) {
        Utilise(locale);
        for (const Cas &c : cas) {
            SCOPED_TRACE(std::string(locale) + " : \"" + c.texte + "\"");
            EXPECT_DOUBLE_EQ(StrToReel(c.texte), c.attendu);
        }
    }
}

TEST_F(SousLocale, HexToIntLitTrenteDeuxBits)
{
    struct Cas
    {
        const char *texte;
        std::uint32_t attendu;
    };
    const Cas cas[] = {
        {"ff808080", 0xFF808080u}, {"FF808080", 0xFF808080u}, {"ff", 0xFFu},     {"0", 0u},
        {"7fffffff", 0x7FFFFFFFu}, {"FFFFFFFF", 0xFFFFFFFFu}, {"aBcD", 0xABCDu}, {"00FF0000", 0x00FF0000u}};
    // Only hexadecimal digits, eight at most: a sign, a prefix, a space at either end or a ninth
    // digit throws, where StrToInt accepts the sign and the spaces.
    const char *refuses[] = {"", "xyz", "g1", "-1", "1,5", " ff", "ff ", "123456789", "$ff", "0x10"};
    for (const char *locale : {Francais, Anglais}) {
        Utilise(locale);
        for (const Cas &c : cas) {
            SCOPED_TRACE(c.texte);
            // The result is signed, so the bit pattern is compared unsigned: ff808080 comes back
            // as -8355712, which the cast turns into 0xFF808080.
            EXPECT_EQ(static_cast<std::uint32_t>(HexToInt(c.texte)), c.attendu);
        }
        for (const char *texte : refuses) {
            SCOPED_TRACE(texte);
            EXPECT_THROW(HexToInt(texte), ErreurConversion);
        }
    }
    // Opaque grey as a colour, negative as a signed number.
    EXPECT_LT(HexToInt("ff808080"), 0);
}

TEST_F(SousLocale, StrToIntEntiersDecimauxSigne)
{
    struct Cas
    {
        const char *texte;
        std::int32_t attendu;
    };
    const Cas cas[] = {{"42", 42},
                       {"-7", -7},
                       {"+5", 5},
                       {"007", 7},
                       {" 12 ", 12},
                       {"2147483647", std::numeric_limits<std::int32_t>::max()},
                       {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
    // 2147483648 and -2147483649 lie one step outside the 32-bit range and are refused rather than
    // wrapped. A real is refused too, not cut down to its whole part.
    const char *refuses[] = {"",    " ", "1,5", "1.5", "2147483648", "-2147483649",
                             "abc", "+", "-",   "+-5", "12a",        "1 2"};
    for (const char *locale : {Francais, Anglais}) {
        Utilise(locale);
        for (const Cas &c : cas) {
            SCOPED_TRACE(c.texte);
            EXPECT_EQ(StrToInt(c.texte), c.attendu);
            // -99 is not among the expected values, so getting it here would show that a valid
            // text was refused.
            EXPECT_EQ(StrToIntDef(c.texte, -99), c.attendu);
        }
        for (const char *texte : refuses) {
            SCOPED_TRACE(texte);
            EXPECT_THROW(StrToInt(texte), ErreurConversion);
            EXPECT_EQ(StrToIntDef(texte, -99), -99);
        }
    }
}

TEST_F(SousLocale, ReelEnTexteFormeLaPlusCourteAuSeparateurDuLocale)
{
    struct Cas
    {
        Real valeur;
        const char *francais;
        const char *anglais;
    };
    // Fifteen significant digits at most: 0.1 + 0.2 is 0.30000000000000004 as a double and comes
    // out as 0,3. Plain notation goes up to fifteen whole digits and down to 0.0001; 1e15 and
    // 0.00001 already take an exponent. Negative zero loses its sign, and NaN and infinity are
    // written as 0.
    const Cas cas[] = {
        {1.5, "1,5", "1.5"},
        {-2.5, "-2,5", "-2.5"},
        {100, "100", "100"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {0.1 + 0.2, "0,3", "0.3"},
        {1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {123456789012345678.0, "1,23456789012346E17", "1.23456789012346E17"},
        {1e15, "1E15", "1E15"},
        {1e20, "1E20", "1E20"},
        {-1e100, "-1E100", "-1E100"},
        {0.0001, "0,0001", "0.0001"},
        {0.00001, "1E-5", "1E-5"},
        {1.25e-10, "1,25E-10", "1.25E-10"},
        {std::numeric_limits<Real>::quiet_NaN(), "0", "0"},
        {std::numeric_limits<Real>::infinity(), "0", "0"},
    };
    Utilise(Francais);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.francais);
        EXPECT_EQ(ReelEnTexte(c.valeur), c.francais);
    }
    Utilise(Anglais);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.anglais);
        EXPECT_EQ(ReelEnTexte(c.valeur), c.anglais);
    }
}

TEST_F(SousLocale, UnReelEcritSeRelitDansLesDeuxLocales)
{
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 alea(7);
    std::uniform_real_distribution<Real> mantisse(-10, 10);
    std::uniform_int_distribution<int> exposant(-30, 30);
    for (const char *ecrit : {Francais, Anglais}) {
        for (const char *lu : {Francais, Anglais}) {
            SCOPED_TRACE(std::string(ecrit) + " -> " + lu);
            for (int i = 0; i < 500; ++i) {
                const Real x = mantisse(alea) * std::pow(10.0, exposant(alea));
                Utilise(ecrit);
                // Rounding to fifteen digits shifts the value by at most half a unit of the last
                // digit, a relative 5e-15 at worst, which the tolerance below covers.
                const std::string texte = ReelEnTexte(x);
                Utilise(lu);
                // Fifteen significant digits: the value comes back to within a relative 1e-14.
                EXPECT_NEAR(StrToReel(texte), x, std::abs(x) * 1e-14) << texte;
            }
            // A value of at most fifteen digits comes back exactly.
            for (Real x : {0.1, 12.25, -3.5, 1234.5678, 1e-7, 6.02214076e23}) {
                Utilise(ecrit);
                const std::string texte = ReelEnTexte(x);
                Utilise(lu);
                EXPECT_EQ(StrToReel(texte), x) << texte;
            }
        }
    }
}

TEST_F(SousLocale, ReelEnTexteExactSeRelitALIdentique)
{
    struct Cas
    {
        Real valeur;
        const char *francais;
    };
    // As many digits as the value needs to read back unchanged: 1/3 takes sixteen, 2 + 1/3 takes
    // seventeen, 12.25 only four. NaN still becomes 0.
    const Cas cas[] = {
        {12.25, "12,25"},
        {0, "0"},
        {std::numeric_limits<Real>::quiet_NaN(), "0"},
        {0.1 + 0.2, "0,30000000000000004"},
        {1.0 / 3.0, "0,3333333333333333"},
        {2 + 1.0 / 3, "2,3333333333333335"},
        {0.00001, "1E-5"},
        {-1.0 / 3e20, "-3,3333333333333333E-21"},
    };
    Utilise(Francais);
    for (const Cas &c : cas)
        EXPECT_EQ(ReelEnTexteExact(c.valeur), c.francais);
    // Any value, written in either locale, reads back as the very same in either.
    std::mt19937_64 alea(11);
    std::uniform_real_distribution<Real> mantisse(-10, 10);
    std::uniform_int_distribution<int> exposant(-30, 30);
    for (const char *ecrit : {Francais, Anglais})
        for (const char *lu : {Francais, Anglais}) {
            SCOPED_TRACE(std::string(ecrit) + " -> " + lu);
            for (int i = 0; i < 200; ++i) {
                const Real x = mantisse(alea) * std::pow(10.0, exposant(alea));
                Utilise(ecrit);
                const std::string texte = ReelEnTexteExact(x);
                Utilise(lu);
                // Strict equality, with no tolerance: the fifteen digits of ReelEnTexte may lose
                // the last bits, these may not.
                EXPECT_EQ(StrToReel(texte), x) << texte;
            }
        }
}

TEST(ValMiniValMaxi, LePlusPetitEtLePlusGrand)
{
    struct Cas
    {
        Real a, b, mini, maxi;
    };
    const Cas cas[] = {
        {1, 2, 1, 2}, {2, 1, 1, 2}, {-3, -3, -3, -3}, {-1.5, 0, -1.5, 0}, {1e300, -1e300, -1e300, 1e300}};
    for (const Cas &c : cas) {
        EXPECT_EQ(ValMini(c.a, c.b), c.mini);
        EXPECT_EQ(ValMaxi(c.a, c.b), c.maxi);
    }
    // Equal values: the minimum is the second, the maximum the second too (0.0 and -0.0 tell them apart).
    EXPECT_TRUE(std::signbit(ValMini(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(ValMaxi(0.0, -0.0)));
}
