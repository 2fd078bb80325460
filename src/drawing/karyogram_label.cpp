/*
 * Measures and paints a karyogram group's label, a line with the group's name centred below it.
 * Painting measures again first, so that a changed name or width is taken into account.
 */
#include "drawing/karyogram_label.h"

#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/shape_geometry.h"

#include <algorithm>

namespace caryo {

namespace {
constexpr int EcartLigne = 3; // between the line and the letter
}

TFonte TEtiquetteRangee::Fonte()
{
    // Large enough to be read across a classroom.
    return TFonte{"Arial", 14, true};
}

TEtiquetteRangee::TEtiquetteRangee(const std::string &Lettre, std::int32_t Longueur) : longueur_(Longueur)
{
    Nom = Lettre;
    FonteTitre = Fonte();
}

std::int32_t TEtiquetteRangee::HauteurEtiquette()
{
    // Line, gap and text height add up: a text 20 pixels high gives 1 + 3 + 20 = 24.
    return 1 + EcartLigne + rnd(HauteurTexte("A", Fonte()));
}

void TEtiquetteRangee::SetLargeur(std::int32_t Value)
{
    if (Value > 0)
        longueur_ = Value;
}

void TEtiquetteRangee::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    // A name wider than the requested line lengthens the line, so the text never sticks out of it.
    Larg = std::max<Real>(longueur_, LongueurTexte(Nom, FonteTitre));
    Haut = 1 + EcartLigne + HauteurTexte(Nom, FonteTitre);
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

void TEtiquetteRangee::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Real larg = 0, haut = 0;
    EvalueFixeTaille(larg, haut);
    const int x = rnd(AuPoint.X), y = rnd(AuPoint.Y);
    // The canvas is shared with other drawings, so its font is put back after the text.
    const TFonte fonteGardee = LeBitmap.Font;
    LeBitmap.BeginUpdate();
    LeBitmap.HorzLine(x, y, x + rnd(larg) - 1, Noir);
    LeBitmap.Font = FonteTitre;
    const int texte = rnd(LeBitmap.TextWidth(Nom));
    LeBitmap.Textout(x + (rnd(larg) - texte) / 2, y + 1 + EcartLigne, Nom);
    LeBitmap.Font = fonteGardee;
    LeBitmap.EndUpdate();
}

} // namespace caryo
