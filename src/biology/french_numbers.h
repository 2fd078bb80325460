#pragma once
// Numbers written for a French reader: a decimal comma and a narrow no-break space between thousands
// ("1 234,5"), whatever the locale the program runs in.
#include "biology/enums.h"

#include <string>

namespace caryo {

// Valeur rounded to Decimales digits after the comma.
std::string NombreFrancais(Real Valeur, int Decimales);

} // namespace caryo
