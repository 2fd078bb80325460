#pragma once
// The key of the band colours of the ideograms: one line per stain, a small band of its colour, outlined
// as the ideograms outline theirs, and a short French label; when the drawings shown hold a rearranged
// chromosome's join, a line for it; when they tell the members of pairs apart, the marks of the father's
// and of the mother's; when they show recombinant chromatids, the stripes of their stretches.
#include "drawing/drawable.h"

#include <array>
#include <string>
#include <vector>

namespace caryo {

class TSchCaryotype;

class TLegendeBandes : public TObjKyx
{
public:
    TLegendeBandes();

    enum class Forme { Bande, Stalk, Jonction, Marque, Troncon };
    struct Entree
    {
        TColor32 Couleur;
        std::string Texte;
        Forme Sorte = Forme::Bande;
        char Homologue = 0; // of a mark or a stretch
    };
    // gneg, gpos 25 to 100 %, centromere, gvar and stalk, in the colours the band tables give them.
    static const std::vector<Entree> &Entrees();
    // The line of a join, drawn as the ideograms draw one across a band.
    static Entree EntreeJonction();
    // The marks of the father's and the mother's members, drawn as beside a chromosome's name.
    static std::array<Entree, 2> EntreesHomologues();
    // A stretch of a recombinant chromatid from each, drawn as along its side.
    static std::array<Entree, 2> EntreesRecombinants();
    // Whether the drawings shown hold a join: only then has the key its line, so that every other key
    // stays as it was.
    bool Jonctions() const { return jonctions_; }
    void SetJonctions(bool Value) { jonctions_ = Value; }
    // Likewise for the marks of the members and the stretches of recombinant chromatids.
    bool Homologues() const { return homologues_; }
    void SetHomologues(bool Value) { homologues_ = Value; }
    bool Recombinants() const { return recombinants_; }
    void SetRecombinants(bool Value) { recombinants_ = Value; }
    // The three, as the karyotype drawing shown calls for (none without one).
    void SuitLesDessins(const TSchCaryotype *Schema);
    // The lines shown: Entrees(), then the join's, the marks' and the stretches' when set.
    std::vector<Entree> EntreesAffichees() const;

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    int HauteurLigne() const;
    bool jonctions_ = false;
    bool homologues_ = false;
    bool recombinants_ = false;
};

} // namespace caryo
