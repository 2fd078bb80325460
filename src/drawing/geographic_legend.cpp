/*
 * Lays out and paints a legend with texts on the left and colour squares aligned on the right.
 * Painting measures the labels again first, so labels added since the last measure are taken into
 * account. Both passes share HauteurLigne, which keeps the computed height in step with the lines
 * painted.
 */
#include "drawing/geographic_legend.h"

#include "drawing/bitmap32.h"
#include "drawing/shape_geometry.h"

#include <algorithm>

namespace caryo {

TLegendeGeo::TLegendeGeo()
{
    Sorte = sdLegGeo;
}

void TLegendeGeo::AjouteEtiquette(const std::string &Texte, TColor32 Couleur)
{
    Etiquettes.push_back(Texte);
    LesCouleurs.push_back(Couleur);
}

void TLegendeGeo::RazEtiquettes()
{
    Etiquettes.clear();
    LesCouleurs.clear();
}

std::int32_t TLegendeGeo::HauteurLigne() const
{
    // The taller of text and square sets the line, with at least one spare pixel beside a square
    // of side 2 × LgSigne + 1.
    return std::max(rnd(HauteurTexte("Pp", FonteMini)) + 2, 2 * LgSigne + 2);
}

void TLegendeGeo::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    std::int32_t largeurTextes = 0;
    for (const std::string &etiquette : Etiquettes)
        largeurTextes = std::max(largeurTextes, rnd(LongueurTexte(etiquette, FonteMini)) + 6);
    // With MargeLeg 2, LgSigne 1 and a widest text of 30 pixels, this is 6 + 2 + 36 + 1 = 45;
    // Dessines then puts the squares at 45 - 2 - 1 - 2 = 40.
    Larg = 3 * MargeLeg + 2 * LgSigne + largeurTextes + 1;
    Haut = 2 * MargeLeg + static_cast<Real>(Etiquettes.size()) * HauteurLigne();
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

// Texts start MargeLeg right of the point painted at, so the legend may share a bitmap with other drawings.
void TLegendeGeo::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Real larg = 0, haut = 0;
    EvalueFixeTaille(larg, haut);
    const std::int32_t hl = HauteurLigne();
    const int x0 = rnd(AuPoint.X);
    const int xc = x0 + rnd(larg) - 2 * LgSigne - 1 - MargeLeg;
    const int dy = (hl - 2 * LgSigne - 1) / 2;
    int y = MargeLeg + rnd(AuPoint.Y);
    LeBitmap.BeginUpdate();
    LeBitmap.Font = FonteMini;
    LeBitmap.Font.Couleur = 0xFF000000;
    for (std::size_t i = 0; i < Etiquettes.size(); ++i) {
        LeBitmap.Textout(x0 + MargeLeg, y, Etiquettes[i]);
        // A label without a matching colour gets a black square.
        const TColor32 couleur = i < LesCouleurs.size() ? LesCouleurs[i] : 0xFF000000;
        LeBitmap.FillRect(xc, y + dy, xc + 2 * LgSigne + 1, y + dy + 2 * LgSigne + 1, couleur);
        y += hl;
    }
    LeBitmap.EndUpdate();
}

} // namespace caryo
