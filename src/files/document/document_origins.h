#pragma once
// The stretches of a recombinant chromatid as one value of a line: each run its member's letter then its
// start, runs separated by spaces, from the top down ("a0 b12.25 a30.5"). A structure's runs are distances
// from its top, a map's are map positions.
#include "biology/genetic_map.h"

#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// The runs as the writer writes them, each start with as many digits as it takes to read back the same; a
// run of neither member is left out.
std::string TexteOrigines(const std::vector<TronconParental> &Origines);
// Appends the runs of Texte to Origines, passing over a word that is no run: a letter other than a or b
// (either case), a start that is no number, one outside Min to Max or one before the start of the run kept
// before it.
void LitOrigines(std::string_view Texte, char Symbole, Real Min, Real Max,
                 std::vector<TronconParental> &Origines);

} // namespace caryo
