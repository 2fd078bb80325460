#pragma once
// A font as the drawables describe it: a family, a size in points and a colour for the text.
#include "biology/enums.h"

#include <QFont>
#include <string>

namespace caryo {

struct TFonte
{
    std::string Nom = "Arial";
    int Taille = 10; // points, at 96 pixels per inch
    bool Gras = false;
    bool Italique = false;
    TColor32 Couleur = 0xFF000000;

    // Sized in pixels so that measures do not depend on the screen a program runs on.
    QFont VersQFont() const;
    friend bool operator==(const TFonte &, const TFonte &) = default;
};

} // namespace caryo
