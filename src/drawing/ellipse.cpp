/*
 * Keeps the outline of an ellipse as a polygon built on first demand and paints a moved copy of
 * it. The setters rebuild a polygon that already exists and then notify; before the first build
 * they only store the value. The radii are plain fields, so a change to them after the build needs
 * a call to MiseAJour.
 */
#include "drawing/ellipse.h"

#include "drawing/bitmap32.h"
#include "drawing/shape_geometry.h"

#include <numbers>

namespace caryo {

void TEllipse::SetCentre(TFloatPoint Value)
{
    FCentre = Value;
    MiseAJour();
}

void TEllipse::SetEpaisseur(std::int32_t Value)
{
    if (Value <= 0)
        return;
    FEpaisseur = Value;
    MiseAJour();
}

void TEllipse::Construit()
{
    constexpr float Tour = 2 * std::numbers::pi_v<float>;
    FPolygone.Clear();
    // The outer contour must come first, because DessineSur takes contour 1 as the inside of the
    // ring. With RayonH 10 and FEpaisseur 3 the inner radius is 10 - 3 + 1 = 8.
    AjouteArc(FPolygone, 0, Tour, static_cast<float>(RayonH), static_cast<float>(RayonV), FCentre, false);
    if (FEpaisseur > 1)
        AjouteArc(FPolygone, 0, Tour, static_cast<float>(RayonH - FEpaisseur + 1),
                  static_cast<float>(RayonV - FEpaisseur + 1), FCentre, true);
    construit_ = true;
}

const TPolygon32 &TEllipse::GetPolygone()
{
    if (!construit_)
        Construit();
    return FPolygone;
}

void TEllipse::MiseAJour()
{
    if (!construit_)
        return;
    Construit();
    if (OnChange)
        OnChange(this);
}

void TEllipse::DessineSur(TToile &LeBitmap, TFloatPoint AuPoint)
{
    // Moving a copy leaves the cached polygon at its own centre for the next painting.
    TPolygon32 copie = GetPolygone();
    copie.Offset(static_cast<double>(AuPoint.X), static_cast<double>(AuPoint.Y));
    if (FEpaisseur == 1 || copie.NombreContours() < 2) {
        copie.Dessine(LeBitmap, CouleurFond, CouleurForme);
        return;
    }
    copie.Dessine(LeBitmap, CouleurForme, CouleurForme); // the ring, by the even-odd rule
    // The inner contour is painted alone, since the ring's fill leaves the inside untouched.
    TPolygon32 dedans;
    for (const TFixedPoint &p : copie.Contours()[1])
        dedans.Add(p);
    dedans.Dessine(LeBitmap, CouleurFond, CouleurForme);
}

void TraceEllipse(TToile &LeBitmap, QPoint Centre, std::int32_t Largeur, std::int32_t Hauteur,
                  std::int32_t Ep, TColor32 CouleurF, TColor32 CouleurD)
{
    TEllipse ellipse;
    ellipse.SetCentre({static_cast<float>(Centre.x()), static_cast<float>(Centre.y())});
    ellipse.RayonH = Largeur / 2.0;
    ellipse.RayonV = Hauteur / 2.0;
    ellipse.CouleurFond = CouleurF;
    ellipse.CouleurForme = CouleurD;
    ellipse.SetEpaisseur(Ep);
    ellipse.DessineSur(LeBitmap, {0, 0});
}

} // namespace caryo
