#pragma once
// A line of up to 64 bytes seen whole: which of its bytes separate values (TAB or zero, as DecoupeValeurs
// splits) and which are decimal digits, one bit per byte. Knowing every field's bounds at once lets a reader
// take the fields without a test per character, whose outcome would change from line to line.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace caryo {

// Eight bytes of text as a word whose byte k is the text's byte k, counted from the low end, on any machine.
inline std::uint64_t MotDuTexte(const char *p)
{
    std::uint64_t mot;
    std::memcpy(&mot, p, sizeof mot);
    if constexpr (std::endian::native == std::endian::big)
        mot = __builtin_bswap64(mot);
    return mot;
}

struct CarteLigne
{
    std::uint64_t Separateurs = 0; // bit i: byte i is a TAB or a zero character
    std::uint64_t Chiffres = 0;    // bit i: byte i is one of '0' … '9'
};

// The bits of the bytes from Debut up to Fin (excluded), both from 0 to 64.
inline std::uint64_t Entre(int Debut, int Fin)
{
    const std::uint64_t avantFin = Fin >= 64 ? ~0ull : (1ull << Fin) - 1;
    const std::uint64_t avantDebut = Debut >= 64 ? ~0ull : (1ull << Debut) - 1;
    return avantFin & ~avantDebut;
}

// A line of 8 to 64 bytes copied between margins of zeros, so that its map is made in whole blocks and its
// fields read by whole words before and after them, whatever its length.
class LigneEncadree
{
public:
    static constexpr int TailleMin = 8, TailleMax = 64;
    static constexpr int Marge = 16;

    explicit LigneEncadree(std::string_view Ligne)
    {
        // Word by word: as a loop or an initialiser, the zeros become a "rep stos", slow to start for so few.
        mots_[0] = mots_[1] = mots_[2] = mots_[3] = mots_[4] = mots_[5] = 0;
        mots_[6] = mots_[7] = mots_[8] = mots_[9] = mots_[10] = mots_[11] = 0;
        // Eight words, the last ones ending at the line's end: no copy whose course depends on the length.
        const int taille = static_cast<int>(Ligne.size());
        for (int k = 0; k < 8; ++k) {
            const int o = std::min(8 * k, taille - 8);
            std::memcpy(reinterpret_cast<char *>(mots_) + Marge + o, Ligne.data() + o, 8);
        }
    }
    const char *data() const { return reinterpret_cast<const char *>(mots_) + Marge; }

private:
    std::uint64_t mots_[(Marge + TailleMax + Marge) / 8];
};

// Eight bytes at a time, in standard C++: the form used where SSE2 is missing, and for short lines. Taille
// from 8 to 64; words that would run past the line are read ending at its end, so only its bytes are read.
inline CarteLigne CarteDeLigneParMots(const char *p, int Taille)
{
    constexpr std::uint64_t uns = 0x0101010101010101ull, hauts = 0x8080808080808080ull, bas7 = ~hauts;
    // The high bit where a byte is zero (exactly), and the high bits gathered into eight bits in byte order.
    const auto nuls = [](std::uint64_t x) { return ~(((x & bas7) + bas7) | x | bas7); };
    const auto bits = [](std::uint64_t m) { return ((m >> 7) * 0x0102040810204080ull) >> 56; };
    CarteLigne c;
    for (int k = 0; k < 8; ++k) {
        const int o = std::min(8 * k, Taille - 8);
        const std::uint64_t w = MotDuTexte(p + o);
        const std::uint64_t t = w & bas7;
        const std::uint64_t chiffres = (t + uns * (0x80 - '0')) & ~(t + uns * (0x7F - '9')) & ~w & hauts;
        c.Separateurs |= bits(nuls(w) | nuls(w ^ (uns * '\t'))) << o;
        c.Chiffres |= bits(chiffres) << o;
    }
    return c;
}

// The same, Taille from 8 to 64: sixteen bytes at a time with SSE2, which every x86-64 processor has.
inline CarteLigne CarteDeLigne(const char *p, int Taille)
{
#if defined(__SSE2__)
    if (Taille >= 16) {
        const __m128i tab = _mm_set1_epi8('\t'), zero = _mm_setzero_si128();
        const __m128i avantZero = _mm_set1_epi8('0' - 1), apresNeuf = _mm_set1_epi8('9' + 1);
        CarteLigne c;
        for (int k = 0; k < 4; ++k) {
            const int o = std::min(16 * k, Taille - 16);
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + o));
            const __m128i separateurs = _mm_or_si128(_mm_cmpeq_epi8(b, tab), _mm_cmpeq_epi8(b, zero));
            // Signed comparisons: bytes from 0x80 up are negative, no digit.
            const __m128i chiffres =
                _mm_and_si128(_mm_cmpgt_epi8(b, avantZero), _mm_cmplt_epi8(b, apresNeuf));
            c.Separateurs |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(separateurs))) << o;
            c.Chiffres |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(chiffres))) << o;
        }
        return c;
    }
#endif
    return CarteDeLigneParMots(p, Taille);
}

} // namespace caryo
