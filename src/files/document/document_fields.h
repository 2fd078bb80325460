#pragma once
// The fields of the reader's most frequent lines (bands, loci, individuals), read where they lie in the line,
// without copies: each gives what the general reading (LitValeur, LitCodeBande, the integer and colour rules)
// gives for the same text. The digit loops are inline, for they run for every number of a large document.
#include "biology/band.h"
#include "biology/enums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace caryo {

// A decimal integer with an optional sign, blanks around it ignored; false beyond 64 bits.
bool LitEntier(std::string_view Texte, std::int64_t &Valeur);
// A 32-bit integer, Defaut when the text is none.
std::int32_t EntierOu(std::string_view Texte, std::int32_t Defaut);
// Base-pair positions are unsigned 32-bit: a negative 32-bit number wraps as stored, and the largest values,
// which the writer may produce, read back as they were written.
bool LitPositionPB(std::string_view Texte, std::uint32_t &Valeur);
// Hexadecimal of either case, at most 32 bits (HexToInt's rule), read without raising for the bad ones.
bool LitCouleur(std::string_view Texte, TColor32 &Couleur);
// A value as LitValeur reads it with that separator, plain decimals without its detours.
Real ValeurDuChamp(std::string_view Champ, char Symbole);
// A band code as LitCodeBande reads it: the usual one of digits and points directly, any other by
// LitCodeBande itself. Only a code of digits and points leaves the arm and the chromosome name as they are.
void LitCodeChiffres(std::string_view Code, TBandeChrom &Bande);

// The digits of a code made of digits and points only, its first point at Point (npos when it has none), as
// LitCodeBande reads them: "21.31" gives 2, 1, 3, 1; "1.", ".5" and "12..3" keep their odd readings.
inline void PoseChiffresDuCode(std::string_view Code, std::size_t Point, TBandeChrom &Bande)
{
    // The digit at 0-based position k, 0 where the code has none or a point.
    const auto chiffre = [Code](std::size_t k) -> std::uint8_t {
        return k < Code.size() && Code[k] != '.' ? static_cast<std::uint8_t>(Code[k] - '0') : 0;
    };
    const std::size_t d = Point == std::string_view::npos ? 0 : Point + 1; // the point's 1-based position
    Bande.SousBande1 = d == 0 ? 0 : chiffre(d);
    Bande.SousBande2 = d == 0 ? 0 : chiffre(d + 1);
    Bande.Numero1 = chiffre(0);
    Bande.Numero2 = (d > 2 || (d == 0 && Code.size() >= 2)) ? chiffre(1) : 0;
}

// The value of a hexadecimal digit, -1 for any other character.
inline constexpr std::array<std::int8_t, 256> ChiffresHexa = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int c = 0; c < 10; ++c)
        t['0' + c] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c)
        t['a' + c] = t['A' + c] = static_cast<std::int8_t>(10 + c);
    return t;
}();

// The run of decimal digits at p, p left past it: how many digits, and their value in Valeur (modulo 2^64,
// which only matters to runs longer than any caller accepts). The numbers of a document are short: one test
// per digit costs less than handling eight at a time.
inline int Chiffres(const char *&p, const char *fin, std::uint64_t &Valeur)
{
    const char *const debut = p;
    std::uint64_t v = 0;
    while (p != fin) {
        const unsigned chiffre = static_cast<unsigned>(*p) - '0';
        if (chiffre >= 10)
            break;
        v = v * 10 + chiffre;
        ++p;
    }
    Valeur = v;
    return static_cast<int>(p - debut);
}

// A plain decimal ("-12.375", "0,5") of at most 15 digits, p left past it: the value the general reading
// gives, one correctly rounded division of exact doubles.
inline bool DecimalSimple(const char *&p, const char *fin, Real &Valeur)
{
    static constexpr double Puissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negatif = p != fin && *p == '-';
    p += negatif ? 1 : 0;
    // The integer and decimal digits as one mantissa: at most 15 digits in all keep it and the power of ten
    // exact.
    std::uint64_t mantisse = 0;
    const int nEntiers = Chiffres(p, fin, mantisse);
    int nDecimales = 0;
    if (p != fin && (*p == '.' || *p == ',')) {
        ++p;
        const char *const debutDecimales = p;
        while (p != fin) {
            const unsigned chiffre = static_cast<unsigned>(*p) - '0';
            if (chiffre >= 10)
                break;
            mantisse = mantisse * 10 + chiffre;
            ++p;
        }
        nDecimales = static_cast<int>(p - debutDecimales);
    }
    if (nEntiers + nDecimales == 0 || nEntiers + nDecimales > 15)
        return false;
    Valeur = static_cast<double>(mantisse) / Puissances[nDecimales];
    if (negatif)
        Valeur = -Valeur;
    return true;
}

} // namespace caryo
