/*
 * Measures and paints a one-line formula from its corner with one shared font, so that frame and
 * text agree; an empty text has an empty frame and paints nothing.
 */
#include "sheets/formula_line.h"

#include "drawing/canvas.h"
#include "drawing/shape_geometry.h"

#include <cmath>

namespace caryo {

TFonte LigneFormule::Fonte()
{
    return TFonte{"Arial", 12};
}

QRect LigneFormule::Cadre() const
{
    if (Texte.empty())
        return {};
    const TFonte fonte = Fonte();
    // Rounded up: a width of 40.2 takes 41 pixels.
    return {Coin, QSize(static_cast<int>(std::ceil(LongueurTexte(Texte, fonte))),
                        static_cast<int>(std::ceil(HauteurTexte(Texte, fonte))))};
}

void LigneFormule::Peint(TToile &Toile) const
{
    if (Texte.empty())
        return;
    const TFonte gardee = Toile.Font;
    Toile.Font = Fonte();
    Toile.Textout(Coin.x(), Coin.y(), Texte);
    Toile.Font = gardee;
}

} // namespace caryo
