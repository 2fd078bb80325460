#pragma once
// Points, rectangles and the 16.16 fixed-point coordinates that polygons keep.
#include "biology/enums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace caryo {

struct TFloatPoint
{
    float X = 0;
    float Y = 0;
    friend bool operator==(const TFloatPoint &, const TFloatPoint &) = default;
};

struct TFloatRect
{
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    float Largeur() const { return Right - Left; }
    float Hauteur() const { return Bottom - Top; }
    friend bool operator==(const TFloatRect &, const TFloatRect &) = default;
};

using TFixed = std::int32_t; // pixel value × 65536
inline constexpr TFixed FixedOne = 65536;

struct TFixedPoint
{
    TFixed X = 0;
    TFixed Y = 0;
    friend bool operator==(const TFixedPoint &, const TFixedPoint &) = default;
};

// Values beyond these limits (absurd sizes read from a file) are held at them instead of overflowing; the
// fixed-point limit leaves room for the small offsets that are added to coordinates.
inline constexpr double LimiteEntier = 2147483647.0;
inline constexpr double LimiteFixed = 2130706432.0; // 0x7F000000

// Rounding to the nearest integer, halves to the even neighbour (the default floating-point mode).
inline std::int32_t rnd(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -LimiteEntier, LimiteEntier)));
}
// A pixel coordinate in 16.16 fixed point, rounded to the nearest unit.
inline TFixed Fixed(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<TFixed>(std::nearbyint(std::clamp(v * FixedOne, -LimiteFixed, LimiteFixed)));
}
inline double FixedToReal(TFixed f)
{
    return static_cast<double>(f) / FixedOne;
}
inline TFixedPoint FixedPoint(double x, double y)
{
    return {Fixed(x), Fixed(y)};
}

} // namespace caryo
