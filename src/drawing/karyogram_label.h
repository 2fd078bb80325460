#pragma once
// The label of a group of the karyogram: a line under the group's chromosomes and the group's letter
// centred under it.
#include "drawing/drawable.h"

#include <cstdint>
#include <string>

namespace caryo {

class TEtiquetteRangee : public TObjKyx
{
public:
    // The letter (the drawable's name) under a line Longueur pixels long.
    TEtiquetteRangee(const std::string &Lettre, std::int32_t Longueur);

    std::int32_t Longueur() const { return longueur_; }
    // The height a label takes, line and letter.
    static std::int32_t HauteurEtiquette();

    void SetLargeur(std::int32_t Value) override;
    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    static TFonte Fonte();
    std::int32_t longueur_;
};

} // namespace caryo
