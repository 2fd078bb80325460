#pragma once
// The picture of a karyotype ideogram as its sheet shows it: every chromosome ideogram as a drawing of its
// own, in one row, top-aligned, at equal steps, or in rows as the sheet's "en rangées" lays them out, on a
// white background. Used headless (command line, benchmarks) without any sheet.
#include "drawing/sheet_picture.h"

#include <cstdint>

namespace caryo {

class TSchCaryotype;
class ExerciceClassement;

struct TOptionsImageCaryotype
{
    bool DeuxChromatides = false;
    std::int32_t LargeurChromatide = 18;
    std::int32_t HauteurMaxChromatide = 400;
    std::int32_t Marge = 10;         // around the row
    std::int32_t EspaceDessins = 10; // between two chromosome drawings
    // In rows no wider than LargeurRangees pixels, margins included, pairs kept whole; a classified
    // human karyotype in the rows of the standard karyogram, its groups labelled.
    bool Rangees = false;
    std::int32_t LargeurRangees = 1200;
    // A classification exercise on the drawing: in rows, its chromosomes stand in the places of the
    // classified karyotype, as on the exercise's sheet.
    const ExerciceClassement *Exercice = nullptr;
};

// Sizes the chromosomes and lays them out; an empty karyotype gives a small white picture. The picture
// paints the karyotype's drawings.
ImageFeuille ImageCaryotype(TSchCaryotype &Schema, const TOptionsImageCaryotype &Options = {});

} // namespace caryo
