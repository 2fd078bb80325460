#pragma once
// Pictures of the map drawings on a white background, as their sheets paint them, for headless use (the
// command line, tests, benchmarks). The pictures paint the drawings given, which must outlive them.
#include "drawing/sheet_picture.h"

#include <stdexcept>

namespace caryo {

class TCarteCaryotype;
class TCarteGeo;
class TLegendeGeo;

// A picture that would be too large to allocate.
class ErreurTailleImage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The karyotype's maps at their evaluated size.
ImageFeuille ImageCartesCaryotype(TCarteCaryotype &Cartes);
// The world map filling Largeur × Hauteur but for a margin of 10 pixels and, when given a legend with
// labels, the legend framed in a column to the right of the map, the picture growing to hold it. Throws
// ErreurPlanisphere without a world picture.
ImageFeuille ImageCarteGeo(TCarteGeo &Carte, TLegendeGeo *Legende, int Largeur, int Hauteur);

} // namespace caryo
