#pragma once
// The shapes drawings are built from: rectangles whose corners are each rounded, bevelled or cut inwards,
// the same clipped to a horizontal band (every chromosome band), elliptic arcs, mirrored contours, text
// extents, and the table of corner roundings of the chromosome ideograms.
#include "biology/enums.h"
#include "drawing/font.h"
#include "drawing/polygon32.h"
#include "drawing/types2d.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace caryo {

class TBitmap32;

// Corners in the order a rectangle's outline visits them, clockwise from the top-left.
enum TCorner : std::uint8_t { crTopLeft, crTopRight, crBottomRight, crBottomLeft };
// Convex quarter ellipse, straight cut, concave quarter ellipse about the corner point, corner skipped.
enum TCornerType : std::uint8_t { ctRound, ctBevel, ctInnerRound, ctInnerLine };

struct TCornerInd
{
    TCornerType Forme = ctRound;
    std::uint8_t Indice = 0;                     // the corner's own position, for information
    Real DX = 0;                                 // extent along the top or bottom side
    Real DY = 0;                                 // extent along the left or right side
    bool Faconne() const { return DX * DY > 0; } // shaped only when both extents are positive
};
using TCornersInd = std::array<TCornerInd, 4>;

// The kind of end a chromosome band has: it selects the band's four corners in the corner table.
enum TExtremite : std::uint8_t {
    teHaut,
    teBas,
    teSupCentro,
    teSupCentroDCG,
    teSupCentroDCD,
    teInfCentro,
    teInfCentroDCG,
    teInfCentroDCD,
    teSupCS,
    teInfCS,
    teMilieu,
    teSat,
    teBrasC,
    teBrasL,
    teBrasCG,
    teBrasCD,
    teBrasLG,
    teBrasLD,
    teStalk,
};
inline constexpr int NombreExtremites = 19;
using TTableArrondis = std::array<TCornersInd, NombreExtremites>;

// Text extents in pixels.
float LongueurTexte(std::string_view LeTexte, const TFonte &MaFonte);
float HauteurTexte(std::string_view LeTexte, const TFonte &MaFonte);

TPolygon32 CopiePolygone(const TPolygon32 &PolygoneSrc);
// Appends, for each existing contour, its mirror image about the vertical line x = XD.
void AjoutePolygoneSymY(TPolygon32 &LePolygone, float XD);
// Shrinks two adjacent corner extents whose sum exceeds their side by X.
void Equilibre(Real &A, Real &B, Real X);
// An elliptic arc from angle AD to AF (radians, positive turning downwards), about one point per pixel.
void AjouteArc(TPolygon32 &MonPolygone, float AD, float AF, float RH, float RV, TFloatPoint Centre,
               bool Nouveau);
void AjouteAngle(TPolygon32 &MonPolygone, TFloatPoint PointDeb, TFloatPoint PointFin, TCorner PosAngle,
                 TCornerType SorteArrondi);
// A closed contour: the rectangle with its corners shaped; the corners are balanced and clamped in place.
void AjouteNouvRoundRect(TPolygon32 &MonPolygone, const TFloatRect &LeRectangle,
                         TCornersInd &CoinsArrondisLoc);
// The part of that shaped rectangle lying between the lines y = LimH and y = LimB.
void AjouteNouvRoundRectLimite(TPolygon32 &MonPolygone, const TFloatRect &LeRectangle, Real LimH, Real LimB,
                               TCornersInd &CoinsArrondisLoc);
// Fills the table from the corner sizes at a telomere (So), the centromere (Ce) and the secondary
// constriction (Cs); a zero size takes its default, written back.
void InitialiseArrondis(TTableArrondis &LesCoinsArrondis, Real &DXSo, Real &DYSo, Real &DXCe, Real &DYCe,
                        Real &DXCs, Real &DYCs);

} // namespace caryo
