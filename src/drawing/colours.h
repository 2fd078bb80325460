#pragma once
// Colours computed from hue, saturation and lightness: the rainbow of genetic maps and the species of the
// geographic map.
#include "biology/enums.h"

namespace caryo {

// An opaque colour; the three components run from 0 to 1, the hue as a fraction of the full circle
// (0 red, 1/3 green, 2/3 blue).
TColor32 HSLtoRGB(float H, float S, float L);

} // namespace caryo
