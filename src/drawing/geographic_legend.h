#pragma once
// The legend of the geographic map: one line per displayed species, its name and a square of its colour.
#include "biology/enums.h"
#include "drawing/drawable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace caryo {

class TLegendeGeo : public TObjKyx
{
public:
    TLegendeGeo();

    std::vector<std::string> Etiquettes;
    std::vector<TColor32> LesCouleurs; // same index as Etiquettes
    std::int32_t LgSigne = 1;          // the square's side is 2 × LgSigne + 1
    std::int32_t MargeLeg = 2;

    void AjouteEtiquette(const std::string &Texte, TColor32 Couleur);
    void RazEtiquettes();

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    std::int32_t HauteurLigne() const;
};

} // namespace caryo
