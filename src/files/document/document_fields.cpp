/*
 * Turns single text fields into integers, colours, reals and band digits. Integer readers share
 * LitEntier and then narrow its 64-bit result to their own range. Real readers try DecimalSimple
 * first and leave what it does not fully consume to LitValeur, much as LitCodeChiffres leaves
 * unusual codes to LitCodeBande. On failure LitEntier, LitPositionPB and LitCouleur leave their
 * output untouched, but NombreDuMot may overwrite it.
 */
#include "files/document/document_fields.h"

#include "biology/naming.h"
#include "biology/text_utils.h"
#include "files/document/document_codes.h"

#include <array>
#include <limits>

namespace caryo {

namespace {

// The value of a hexadecimal digit, -1 for any other character.
constexpr std::array<std::int8_t, 256> ChiffresHexa = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int c = 0; c < 10; ++c)
        t['0' + c] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c)
        t['a' + c] = t['A' + c] = static_cast<std::int8_t>(10 + c);
    return t;
}();

// The digits of a code made of digits and points only, its first point at Point (npos when it has none), as
// LitCodeBande reads them: "21.31" gives 2, 1, 3, 1; "1.", ".5" and "12..3" keep their odd readings.
void PoseChiffresDuCode(std::string_view Code, std::size_t Point, TBandeChrom &Bande)
{
    // The digit at 0-based position k, 0 where the code has none or a point.
    const auto chiffre = [Code](std::size_t k) -> std::uint8_t {
        return k < Code.size() && Code[k] != '.' ? static_cast<std::uint8_t>(Code[k] - '0') : 0;
    };
    const std::size_t d = Point == std::string_view::npos ? 0 : Point + 1; // the point's 1-based position
    Bande.SousBande1 = d == 0 ? 0 : chiffre(d);
    Bande.SousBande2 = d == 0 ? 0 : chiffre(d + 1);
    Bande.Numero1 = chiffre(0);
    // A second digit needs two characters before the point, or no point at all: in ".5", d is 1
    // and the 5 goes to SousBande1 only.
    Bande.Numero2 = (d > 2 || (d == 0 && Code.size() >= 2)) ? chiffre(1) : 0;
}

} // namespace

bool LitEntier(std::string_view Texte, std::int64_t &Valeur)
{
    std::string_view t = TrimVue(Texte);
    // A "+" before another sign stays in place, so "+-5" fails at the digit loop.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+')
        t.remove_prefix(1);
    const bool negatif = !t.empty() && t[0] == '-';
    if (negatif)
        t.remove_prefix(1);
    if (t.empty())
        return false;
    // Leading zeros go before the length test so that they do not count against it; the last one
    // stays, so "000" reads as 0.
    while (t.size() > 1 && t[0] == '0')
        t.remove_prefix(1);
    if (t.size() > 18) // 18 digits always fit; longer numbers are beyond every field
        return false;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    Valeur = negatif ? -v : v;
    return true;
}

std::int32_t EntierOu(std::string_view Texte, std::int32_t Defaut)
{
    std::int64_t v = 0;
    if (!LitEntier(Texte, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return Defaut;
    return static_cast<std::int32_t>(v);
}

bool LitPositionPB(std::string_view Texte, std::uint32_t &Valeur)
{
    std::int64_t v = 0;
    if (!LitEntier(Texte, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::uint32_t>::max())
        return false;
    // The conversion is modulo 2^32: -1 becomes 4294967295.
    Valeur = static_cast<std::uint32_t>(v);
    return true;
}

bool LitCouleur(std::string_view Texte, TColor32 &Couleur)
{
    std::string_view t = TrimVue(Texte);
    if (t.empty())
        return false;
    while (t.size() > 1 && t[0] == '0')
        t.remove_prefix(1);
    if (t.size() > 8)
        return false;
    std::uint32_t v = 0;
    for (char c : t) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could give an index
        // outside the table.
        const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(c)];
        if (chiffre < 0)
            return false;
        v = (v << 4) | static_cast<std::uint32_t>(chiffre);
    }
    Couleur = v;
    return true;
}

bool NombreDuMot(std::string_view Mot, char Symbole, Real &Valeur)
{
    const char *p = Mot.data();
    if (DecimalSimple(p, Mot.data() + Mot.size(), Valeur) && p == Mot.data() + Mot.size())
        return true;
    Valeur = LitValeur(Mot, Symbole);
    // LitValeur gives 0 for text that does not convert, so 0 here means failure; a plain "0" or
    // "0,00" has already returned true above.
    return Valeur != 0;
}

Real ValeurDuChamp(std::string_view Champ, char Symbole)
{
    const char *p = Champ.data();
    const char *const fin = p + Champ.size();
    Real valeur = 0;
    // Reaching fin matters: on "12abc" DecimalSimple succeeds with 12 and stops at the "a". With
    // any other separator LitValeur follows StrToReel, so the shortcut is not taken.
    if ((Symbole == '.' || Symbole == ',') && DecimalSimple(p, fin, valeur) && p == fin)
        return valeur;
    return LitValeur(Champ, Symbole);
}

void LitCodeChiffres(std::string_view Code, TBandeChrom &Bande)
{
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < Code.size(); ++i) {
        // Only the first point is kept; later ones are accepted and read as 0 by
        // PoseChiffresDuCode.
        if (Code[i] == '.') {
            if (point == std::string_view::npos)
                point = i;
        } else if (static_cast<unsigned>(Code[i] - '0') >= 10) {
            LitCodeBande(Code, Bande);
            return;
        }
    }
    if (Code.empty())
        LitCodeBande(Code, Bande);
    else
        PoseChiffresDuCode(Code, point, Bande);
}

} // namespace caryo
