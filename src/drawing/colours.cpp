/*
 * Computes each colour component from one piecewise curve of the hue, read a third of a circle
 * ahead for red and behind for blue.
 */
#include "drawing/colours.h"

#include "drawing/types2d.h"

#include <cmath>
#include <cstdint>

namespace caryo {

namespace {

std::uint32_t Composante(float Teinte, float M1, float M2)
{
    // Wraps the shifted hue into 0 to 1: -1/3 becomes 2/3.
    Teinte -= std::floor(Teinte);
    double v;
    if (6 * Teinte < 1)
        v = M1 + (M2 - M1) * Teinte * 6;
    else if (2 * Teinte < 1)
        v = M2;
    else if (3 * Teinte < 2)
        v = M1 + (M2 - M1) * (2.0 / 3.0 - Teinte) * 6;
    else
        v = M1;
    return static_cast<std::uint32_t>(rnd(255 * v)) & 0xFFu;
}

} // namespace

TColor32 HSLtoRGB(float H, float S, float L)
{
    if (S == 0) {
        const std::uint32_t gris = static_cast<std::uint32_t>(rnd(255.0 * L)) & 0xFFu;
        return 0xFF000000u | (gris << 16) | (gris << 8) | gris;
    }
    // m2 and m1 are the highest and lowest component: S = 1, L = 0.5 give 1 and 0, so hue 0 yields
    // 0xFFFF0000.
    const float m2 = L <= 0.5f ? L * (1 + S) : L + S - L * S;
    const float m1 = 2 * L - m2;
    const std::uint32_t r = Composante(H + 1.0f / 3.0f, m1, m2);
    const std::uint32_t g = Composante(H, m1, m2);
    const std::uint32_t b = Composante(H - 1.0f / 3.0f, m1, m2);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

} // namespace caryo
