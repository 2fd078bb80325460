#include "biology/french_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace caryo {

namespace {
constexpr const char *EspaceFine = "\u202F"; // between groups of thousands
}

std::string NombreFrancais(Real Valeur, int Decimales)
{
    if (!std::isfinite(Valeur))
        return "?";
    Decimales = std::clamp(Decimales, 0, 20);
    // Written without the locale, whose separator could be either.
    char tampon[400];
    const auto fin =
        std::to_chars(tampon, tampon + sizeof tampon, std::abs(Valeur), std::chars_format::fixed, Decimales)
            .ptr;
    const std::string chiffres(tampon, fin);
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
