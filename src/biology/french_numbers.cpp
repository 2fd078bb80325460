#include "biology/french_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace caryo {

namespace {
constexpr const char *EspaceFine = "\u202F"; // between groups of thousands
}

std::string NombreFrancais(Real Valeur, int Decimales)
{
    if (!std::isfinite(Valeur))
        return "?";
    Decimales = std::max(0, Decimales);
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", Decimales, std::abs(Valeur));
    std::string chiffres = tampon;
    const std::size_t point = chiffres.find('.');
    const std::string entier = chiffres.substr(0, point);
    std::string texte;
    // A value that rounds to zero takes no sign.
    const bool negatif = Valeur < 0 && chiffres.find_first_not_of("0.") != std::string::npos;
    if (negatif)
        texte += '-';
    for (std::size_t i = 0; i < entier.size(); ++i) {
        if (i > 0 && (entier.size() - i) % 3 == 0)
            texte += EspaceFine;
        texte += entier[i];
    }
    if (point != std::string::npos)
        texte += ',' + chiffres.substr(point + 1);
    return texte;
}

} // namespace caryo
