#pragma once
// Colours computed from hue, saturation and lightness: the rainbow of genetic maps and the species of the
// geographic map.
#include "biology/enums.h"

namespace caryo {

// The plain colours every drawing uses; Transparent lets what lies below show through.
inline constexpr TColor32 Noir = 0xFF000000;
inline constexpr TColor32 Blanc = 0xFFFFFFFF;
inline constexpr TColor32 Transparent = 0x00FFFFFF;

// An opaque colour; the three components run from 0 to 1, the hue as a fraction of the full circle
// (0 red, 1/3 green, 2/3 blue).
TColor32 HSLtoRGB(float H, float S, float L);

} // namespace caryo
