#pragma once
// Number conversions that accept both decimal separators, and the locale's separator itself.
#include "biology/enums.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace caryo {

// A text that the platform's integer conversion refuses; the message is for the user.
class ErreurConversion : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

char SymbDec();    // the decimal separator of the user's locale (LC_NUMERIC)
char NotSymbDec(); // the other one of comma and point

// The first wrong separator becomes the locale's, then the text converts as a whole; 0 on failure.
Real StrToReel(std::string_view Chaine);
// Hexadecimal, either case, at most 32 bits; throws ErreurConversion otherwise.
std::int32_t HexToInt(std::string_view HexNum);
// Decimal 32-bit integer with an optional sign; throws ErreurConversion otherwise.
std::int32_t StrToInt(std::string_view Chaine);
// The same, giving Defaut instead of failing.
std::int32_t StrToIntDef(std::string_view Chaine, std::int32_t Defaut);

inline Real ValMini(Real Val1, Real Val2)
{
    return Val1 >= Val2 ? Val2 : Val1;
}
inline Real ValMaxi(Real Val1, Real Val2)
{
    return Val1 > Val2 ? Val1 : Val2;
}

// Shortest decimal form with at most 15 significant digits, in the locale's separator; exponent form for
// very large or very small magnitudes.
std::string ReelEnTexte(Real Valeur);
// The same with as many digits as it takes to read back the very same value (at most 17).
std::string ReelEnTexteExact(Real Valeur);

} // namespace caryo
