#pragma once
// The key of the band colours of the ideograms: one line per stain, a small band of its colour, outlined
// as the ideograms outline theirs, and a short French label.
#include "drawing/drawable.h"

#include <string>
#include <vector>

namespace caryo {

class TLegendeBandes : public TObjKyx
{
public:
    TLegendeBandes();

    enum class Forme { Bande, Stalk };
    struct Entree
    {
        TColor32 Couleur;
        std::string Texte;
        Forme Sorte = Forme::Bande;
    };
    // gneg, gpos 25 to 100 %, centromere, gvar and stalk, in the colours the band tables give them.
    static const std::vector<Entree> &Entrees();

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    int HauteurLigne() const;
};

} // namespace caryo
