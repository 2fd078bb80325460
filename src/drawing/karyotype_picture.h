#pragma once
// The picture of a karyotype ideogram as its sheet shows it: every chromosome ideogram as a drawing of its
// own, in one row, top-aligned, at equal steps, on a white background. Used headless (command line,
// benchmarks) without any sheet.
#include "drawing/sheet_picture.h"

#include <cstdint>

namespace caryo {

class TSchCaryotype;

struct TOptionsImageCaryotype
{
    bool DeuxChromatides = false;
    std::int32_t LargeurChromatide = 18;
    std::int32_t HauteurMaxChromatide = 400;
    std::int32_t Marge = 10;         // around the row
    std::int32_t EspaceDessins = 10; // between two chromosome drawings
};

// Sizes the chromosomes and lays them out; an empty karyotype gives a small white picture. The picture
// paints the karyotype's drawings.
ImageFeuille ImageCaryotype(TSchCaryotype &Schema, const TOptionsImageCaryotype &Options = {});

} // namespace caryo
