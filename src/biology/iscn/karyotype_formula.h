#pragma once
// The formula of a karyotype the program shows, in the international notation: "46,XY", "23,X",
// "47,XY,+21", "45,XX,der(14;21)(q10;q10)". Read off its chromosomes, so that a derived, fused or
// gathered karyotype has one as a karyotype made from a formula does, and the latter writes back its
// normalised formula.
#include <string>

namespace caryo {

class TCaryotype;

// The count, the sex field (the normal sex chromosomes, X before Y), then the changes in ISCN order: each
// autosome present more or fewer times than the karyotype's ploidy gives "+N" or "-N", each rearranged
// chromosome its Anomalie (a reciprocal translocation once when all its derivatives are there, "+"
// before one that adds to the normal copies). A species karyotype gives both sexes' formulas
// ("46,XX ou 46,XY"); a karyotype of chromosomes of several species (a hybrid) its count and sex field
// alone; a comparison page, nothing.
std::string FormuleDuCaryotype(const TCaryotype &Caryotype);

} // namespace caryo
