/*
 * Converts between text and numbers, reading reals with either decimal separator and writing them
 * with the locale's. Reals and integers fail differently: a bad real silently becomes 0, while a
 * bad integer throws ErreurConversion unless the caller gives a default. The standard from_chars
 * and to_chars ignore the locale, so the separator is swapped by hand on both sides of them.
 */
#include "biology/numbers.h"

#include "biology/text_utils.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

namespace caryo {

char SymbDec()
{
    const std::lconv *conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0] != '\0')
        return conv->decimal_point[0];
    return '.';
}

char NotSymbDec()
{
    return SymbDec() == '.' ? ',' : '.';
}

Real StrToReel(std::string_view Chaine)
{
    // The locale is asked once: a table of coordinates converts hundreds of thousands of numbers.
    const char symb = SymbDec();
    // Only the first wrong separator is replaced. With a point as the locale's, "1,5" reads as
    // 1.5, but "1,234.5" becomes "1.234.5", which does not convert whole and gives 0.
    const char autre = symb == '.' ? ',' : '.';
    std::string texte(TrimVue(Chaine));
    const std::size_t faux = texte.find(autre);
    if (faux != std::string::npos)
        texte[faux] = symb;
    // Every separator now is the locale's; from_chars wants a point and no sign "+".
    for (char &c : texte)
        if (c == symb)
            c = '.';
        else if (c == ',' || c == '.')
            return 0; // a separator that is not the locale's cannot convert
    std::string_view vue(texte);
    const bool plus = !vue.empty() && vue.front() == '+';
    if (plus)
        vue.remove_prefix(1);
    // Once the plus is dropped, "+-5" would read as -5, so a second sign is refused here.
    if (vue.empty() || (plus && (vue.front() == '+' || vue.front() == '-')))
        return 0;
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(vue.data(), vue.data() + vue.size(), valeur);
    // Trailing text fails the whole conversion, and the finite test is needed because from_chars
    // accepts "inf" and "nan".
    if (erreur != std::errc() || fin != vue.data() + vue.size() || !std::isfinite(valeur))
        return 0;
    return valeur;
}

std::int32_t HexToInt(std::string_view HexNum)
{
    std::uint64_t valeur = 0;
    bool chiffre = false;
    for (char c : HexNum) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            throw ErreurConversion("« $" + std::string(HexNum) + " » n'est pas un nombre entier valide");
        valeur = valeur * 16 + static_cast<std::uint64_t>(v);
        // Testing after each digit keeps the 64-bit total from ever overflowing; leading zeros do
        // not count towards the limit.
        if (valeur > 0xFFFFFFFFull)
            throw ErreurConversion("« $" + std::string(HexNum) + " » n'est pas un nombre entier valide");
        chiffre = true;
    }
    if (!chiffre)
        throw ErreurConversion("« $ » n'est pas un nombre entier valide");
    // The 32 bits are taken as a signed pattern: "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(valeur));
}

std::int32_t StrToInt(std::string_view Chaine)
{
    std::string_view vue = TrimVue(Chaine);
    // from_chars refuses a plus, so it is removed, except before a minus: "+-5" keeps it and
    // fails.
    if (vue.size() > 1 && vue.front() == '+' && vue[1] != '-')
        vue.remove_prefix(1);
    std::int32_t valeur = 0;
    const auto [fin, erreur] = std::from_chars(vue.data(), vue.data() + vue.size(), valeur);
    if (vue.empty() || erreur != std::errc() || fin != vue.data() + vue.size())
        throw ErreurConversion("« " + std::string(Chaine) + " » n'est pas un nombre entier valide");
    return valeur;
}

std::int32_t StrToIntDef(std::string_view Chaine, std::int32_t Defaut)
{
    try {
        return StrToInt(Chaine);
    } catch (const ErreurConversion &) {
        return Defaut;
    }
}

namespace {

// Precision 0: the shortest text that reads back as the value.
std::string EcritReel(Real Valeur, int Precision)
{
    // A value that could not be read back is written as 0, so that a written document always reads.
    if (!std::isfinite(Valeur) || Valeur == 0)
        return "0";
    char tampon[64];
    const auto [fin, erreur] =
        Precision > 0
            ? std::to_chars(tampon, tampon + sizeof tampon, Valeur, std::chars_format::general, Precision)
            : std::to_chars(tampon, tampon + sizeof tampon, Valeur, std::chars_format::general);
    if (erreur != std::errc())
        return "0";
    const std::string_view brut(tampon, static_cast<std::size_t>(fin - tampon));
    // Without an exponent e is npos, and the substr below then takes the whole text.
    const std::size_t e = brut.find('e');
    std::string texte(brut.substr(0, e));
    for (char &c : texte)
        if (c == '.')
            c = SymbDec();
    if (e != std::string_view::npos) {
        // "1e+20" and "1e-05" are written 1E20 and 1E-5.
        std::string_view exposant = brut.substr(e + 1);
        texte += 'E';
        if (exposant.front() == '-')
            texte += '-';
        if (exposant.front() == '-' || exposant.front() == '+')
            exposant.remove_prefix(1);
        // Leading zeros go but the last digit stays: "1.5e-07" ends as "1.5E-7", with the locale's
        // separator.
        while (exposant.size() > 1 && exposant.front() == '0')
            exposant.remove_prefix(1);
        texte += exposant;
    }
    return texte;
}

} // namespace

std::string ReelEnTexte(Real Valeur)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as 0.3, so the text may not read
    // back as exactly the same value.
    return EcritReel(Valeur, 15);
}

std::string ReelEnTexteExact(Real Valeur)
{
    return EcritReel(Valeur, 0);
}

} // namespace caryo
