#pragma once
// An ellipse drawn as a filled polygon with an outline ring of a given thickness.
#include "biology/enums.h"
#include "drawing/polygon32.h"
#include "drawing/types2d.h"

#include <QPoint>
#include <cstdint>
#include <functional>

namespace caryo {

class TToile;

class TEllipse
{
public:
    TColor32 CouleurFond = 0x00FFFFFF;  // fill: transparent white
    TColor32 CouleurForme = 0xFF000000; // outline: opaque black
    Real RayonH = 0;
    Real RayonV = 0;
    std::function<void(TEllipse *)> OnChange;

    TFloatPoint Centre() const { return FCentre; }
    void SetCentre(TFloatPoint Value);
    std::int32_t Epaisseur() const { return FEpaisseur; }
    void SetEpaisseur(std::int32_t Value); // values of 0 or less are ignored
    // The outline, built on first use: the outer contour, then the inner one when the ring is thicker than 1.
    const TPolygon32 &GetPolygone();
    void MiseAJour();
    bool PolygoneVide() const { return !construit_; }
    void DessineSur(TToile &LeBitmap, TFloatPoint AuPoint);

private:
    void Construit();

    TPolygon32 FPolygone;
    bool construit_ = false;
    std::int32_t FEpaisseur = 1;
    TFloatPoint FCentre;
};

// An ellipse of total size Largeur × Hauteur centred on Centre, with an outline ring Ep pixels thick.
void TraceEllipse(TToile &LeBitmap, QPoint Centre, std::int32_t Largeur, std::int32_t Hauteur,
                  std::int32_t Ep, TColor32 CouleurF, TColor32 CouleurD);

} // namespace caryo
