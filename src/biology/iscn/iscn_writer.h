#pragma once
// Writes a parsed formula back in the normalised order: in each line the changes by chromosome (sex
// chromosomes first, X before Y, then autosomes by number, mar last), for one chromosome the numerical change
// before the structural ones; inside t, rob, dic and a whole-arm der the chromosomes by the same order, their
// breakpoints following them.
#include "biology/iscn/iscn_formula.h"

#include <string>

namespace caryo::iscn {

std::string EcritFormule(const Formule &LaFormule);
// One change as written in a normalised formula ("+der(22)t(9;22)(q34;q11.2)").
std::string EcritRemaniement(const Remaniement &LeRemaniement);
// Rank of a chromosome name in ISCN order: X, Y, Z, W, then numbers, then any other name.
int RangChromosome(const std::string &Nom);

} // namespace caryo::iscn
