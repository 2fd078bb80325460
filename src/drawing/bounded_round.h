#pragma once
// Rounding of values read from tables, which may be huge or undefined: the result stays a representable
// pixel coordinate (far off any picture when the value is), and an undefined value gives 0.
#include "drawing/types2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace caryo {

inline std::int32_t rndBorne(double v)
{
    return std::isnan(v) ? 0 : rnd(std::clamp(v, -1.0e9, 1.0e9));
}

} // namespace caryo
