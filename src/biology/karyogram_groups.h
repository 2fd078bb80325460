#pragma once
// The groups of the human karyogram: the chromosomes of Homo sapiens sorted by size and centromere
// position into seven groups, A to G, which the standard karyogram lays out in four rows.
#include "biology/taxon.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// The group of a human chromosome by its name, letter case ignored: 'A' for 1 to 3, 'B' 4 and 5, 'C' 6
// to 12 and X, 'D' 13 to 15, 'E' 16 to 18, 'F' 19 and 20, 'G' 21, 22 and Y; 0 for any other name.
char GroupeHumain(std::string_view Nom);

// The rows of the standard karyogram, each the groups it holds from left to right.
inline constexpr std::array<std::string_view, 4> RangeesCaryogrammeHumain{"AB", "C", "DE", "FG"};

// A human karyotype: the species is Homo sapiens (letter case ignored), every name is one of the 22
// autosomes, X or Y, or a rearranged chromosome standing in one of their pairs ("der(22)", "i(X)") or in
// none ("mar"), and each autosome's pair is there at least once.
bool EstCaryotypeHumain(const TEspece &Espece, const std::vector<std::string> &Noms);

} // namespace caryo
