#pragma once
// The fields of the reader's most frequent lines (bands, loci, individuals), read where they lie in the line,
// without copies: each gives what the general reading (LitValeur, LitCodeBande, the integer and colour rules)
// gives for the same text. The digit loops are inline, for they run for every number of a large document.
#include "biology/band.h"
#include "biology/enums.h"
#include "biology/text_utils.h"
#include "files/document/document_line_map.h"

#include <algorithm>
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
// A word of a list of numbers as the writer writes one; false for a word that is none, rather than reading
// it as 0.
bool NombreDuMot(std::string_view Mot, char Symbole, Real &Valeur);
// Each word of a value holding several, separated by blanks, given in turn to Fonction.
template <typename Fonction> void PourChaqueMot(std::string_view Texte, Fonction &&Fonction_)
{
    std::size_t k = 0;
    while (k < Texte.size()) {
        while (k < Texte.size() && EstBlanc(Texte[k]))
            ++k;
        std::size_t fin = k;
        while (fin < Texte.size() && !EstBlanc(Texte[fin]))
            ++fin;
        if (fin == k)
            break;
        Fonction_(Texte.substr(k, fin - k));
        k = fin;
    }
}
// A band code as LitCodeBande reads it: the usual one of digits and points directly, any other by
// LitCodeBande itself. Only a code of digits and points leaves the arm and the chromosome name as they are.
void LitCodeChiffres(std::string_view Code, TBandeChrom &Bande);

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

// The value of eight digit bytes, the first the most significant; zero bytes before the first digit count as
// leading zeros. Three multiplications instead of eight steps.
inline std::uint64_t Valeur8Chiffres(std::uint64_t Mot)
{
    Mot = ((Mot & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    Mot = ((Mot & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    return ((Mot & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
}

// The value of the N digits (up to 16) that end at Fin, known to be digits; the 8 bytes before Fin, 16 when N
// is more than 8, belong to the same line. In a word read ending at Fin the digits are the top bytes.
inline std::uint64_t ChiffresFinissantA(const char *Fin, int N)
{
    // The top n bytes of a word, by table: number lengths vary from line to line, a test would be
    // mispredicted.
    static constexpr std::uint64_t Hauts[9] = {0,
                                               0xFF00000000000000ull,
                                               0xFFFF000000000000ull,
                                               0xFFFFFF0000000000ull,
                                               0xFFFFFFFF00000000ull,
                                               0xFFFFFFFFFF000000ull,
                                               0xFFFFFFFFFFFF0000ull,
                                               0xFFFFFFFFFFFFFF00ull,
                                               ~0ull};
    std::uint64_t valeur = Valeur8Chiffres(MotDuTexte(Fin - 8) & Hauts[std::min(N, 8)]);
    if (N > 8)
        valeur += Valeur8Chiffres(MotDuTexte(Fin - 16) & Hauts[N - 8]) * 100000000ull;
    return valeur;
}

// A plain decimal from s to e of the line at p, whose bytes neither digit nor separator are Autres (bit i for
// byte i): an optional "-", digits and at most one "." or ",", 1 to 15 digits, read as DecimalSimple reads
// it. Its runs of digits are read as ChiffresFinissantA reads them, the bytes before them with them.
inline bool DecimalEntre(const char *p, int s, int e, std::uint64_t Autres, Real &valeur)
{
    static constexpr double Puissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t autres = Autres & Entre(s, e);
    const bool negatif = s < e && p[s] == '-';
    if (negatif) {
        autres &= autres - 1;
        ++s;
    }
    int point = e;
    if (autres != 0) {
        point = std::countr_zero(autres);
        if ((autres & (autres - 1)) != 0 || (p[point] != '.' && p[point] != ','))
            return false;
    }
    const int entiers = point - s, decimales = point == e ? 0 : e - point - 1;
    if (entiers + decimales == 0 || entiers + decimales > 15)
        return false;
    const std::uint64_t mantisse =
        ChiffresFinissantA(p + point, entiers) * static_cast<std::uint64_t>(Puissances[decimales]) +
        ChiffresFinissantA(p + e, decimales);
    valeur = static_cast<double>(mantisse) / Puissances[decimales];
    if (negatif)
        valeur = -valeur;
    return true;
}

// The digits of a band code made of digits and at most one point, as LitCodeBande reads them, from the line
// at p: the code from Debut to Fin, its point at Point (Fin when it has none); the two bytes after the code
// can be read. No test depends on the code, whose form changes from line to line: a digit past the code or at
// its point counts 0.
inline void PoseChiffresCode(const char *p, int Debut, int Fin, int Point, TBandeChrom &Bande)
{
    const auto chiffre = [p, Fin, Point](int k) -> std::uint8_t {
        const auto c = static_cast<std::uint8_t>(p[k] - '0');
        return k < Fin && k != Point ? c : 0;
    };
    Bande.Numero1 = chiffre(Debut);
    Bande.Numero2 = Point > Debut + 1 ? chiffre(Debut + 1) : 0;
    Bande.SousBande1 = chiffre(Point + 1);
    Bande.SousBande2 = chiffre(Point + 2);
}

} // namespace caryo
