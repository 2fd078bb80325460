#pragma once
// The karyotype of one gamete of a meiosis or of a segregation, with its formula and its name.
#include "biology/meiosis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace caryo {

// Numero counts from 1; Mode empty after a meiosis (« Gamète 2 : 24,X,+21 »), else named in the title
// (« Gamète 3 (adjacent-1) : 23,X,der(14;21)(q10;q10),+21 »).
GameteMeiose FaitGamete(const TCaryotype &Parent, const std::vector<ChromatideMeiose> &Chromatides,
                        std::size_t Numero, const std::string &Mode = {}, bool Equilibre = false);

} // namespace caryo
