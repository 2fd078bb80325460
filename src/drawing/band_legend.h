#pragma once
// The key of the band colours of the ideograms: one line per stain, a small band of its colour, outlined
// as the ideograms outline theirs, and a short French label; when the drawings shown hold a rearranged
// chromosome's join, a last line for it.
#include "drawing/drawable.h"

#include <string>
#include <vector>

namespace caryo {

class TLegendeBandes : public TObjKyx
{
public:
    TLegendeBandes();

    enum class Forme { Bande, Stalk, Jonction };
    struct Entree
    {
        TColor32 Couleur;
        std::string Texte;
        Forme Sorte = Forme::Bande;
    };
    // gneg, gpos 25 to 100 %, centromere, gvar and stalk, in the colours the band tables give them.
    static const std::vector<Entree> &Entrees();
    // The line of a join, drawn as the ideograms draw one across a band.
    static Entree EntreeJonction();
    // Whether the drawings shown hold a join: only then has the key its line, so that every other key
    // stays as it was.
    bool Jonctions() const { return jonctions_; }
    void SetJonctions(bool Value) { jonctions_ = Value; }
    // The lines shown: Entrees(), then the join's when set.
    std::vector<Entree> EntreesAffichees() const;

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    int HauteurLigne() const;
    bool jonctions_ = false;
};

} // namespace caryo
