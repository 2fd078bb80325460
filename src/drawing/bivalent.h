#pragma once
// A bivalent of the first meiotic division: the two homologous dyads side by side, the father's member on
// the left and the mother's on the right, each with its member's mark, held together at each chiasma by a
// black X across the gap between their inner chromatids, where these two cross.
#include "drawing/chromosome_ideogram.h"
#include "drawing/drawable.h"
#include "drawing/polygon32.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TStructureChromosome;

// The X of a chiasma: two bars Epaisseur thick crossing at Centre, from corner to corner of a box
// 2 × DemiLargeur wide and 2 × DemiHauteur high, as one contour, so that its middle is filled whatever the
// fill rule.
TPolygon32 CroixChiasma(TFloatPoint Centre, Real DemiLargeur, Real DemiHauteur, Real Epaisseur);

class TSchBivalent : public TObjKyx
{
public:
    TSchBivalent(TStructureChromosome *Paternel, TStructureChromosome *Maternel);

    // Distances from the top of the bands, in the unit of the structures' sizes.
    std::vector<Real> Chiasmas;

    // 0 the father's dyad, 1 the mother's: two chromatids each.
    TSchChromosome &Dyade(std::size_t Indice) { return *dyades_.at(Indice); }
    Real Echelle() const { return dyades_[0]->Echelle; }
    void SetEchelle(Real Value);
    void SetLargeurChromatide(std::int32_t Value);

    // As painted at (0, 0), the sizes evaluated: where each dyad stands, and the X of each chiasma, in
    // order.
    TFloatPoint PositionDyade(std::size_t Indice);
    std::vector<TPolygon32> Croix();

    static constexpr Real EcartDyades = 8;
    static constexpr Real EpaisseurCroix = 2;

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    std::string Designe(TFloatPoint Point) override;

private:
    // The left of the bands of a dyad within its drawing: the room of the joins passing them.
    static Real GaucheDesBandes(const TSchChromosome &Dyade);
    std::array<std::unique_ptr<TSchChromosome>, 2> dyades_;
};

} // namespace caryo
