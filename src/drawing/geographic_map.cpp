/*
 * Frames a part of the world picture around the displayed individuals and paints it with their
 * marks. Species settings live in MesEspeces and are copied into the individuals, whose copies are
 * what painting reads; after a change of colour or display, AjusteEspeces or Recadrer must
 * therefore run before Dessines. Recadrer also sets the frame in degrees, which Fenetre turns into
 * a picture window and a scale. The drawing and the marks both use that window, so they stay
 * aligned.
 */
#include "drawing/geographic_map.h"

#include "biology/naming.h"
#include "drawing/bitmap32.h"
#include "drawing/bounded_round.h"
#include "drawing/colours.h"
#include "drawing/geographic_legend.h"
#include "drawing/taxon_key.h"
#include "drawing/world_picture.h"

#include <algorithm>
#include <cmath>

namespace caryo {

TCarteGeo::TCarteGeo()
{
    LgSigne = 1;
}

void TCarteGeo::AjouteEspece(const TEspece &Espece)
{
    MesEspeces.push_back(Espece);
    NombreEspeces = static_cast<std::int32_t>(MesEspeces.size());
    // For a species added twice, emplace keeps the first index, so lookups lead to the first copy.
    indexEspeces_.emplace(CleEspece(Espece), NombreEspeces - 1);
}

std::int32_t TCarteGeo::NumEspece(const TEspece &Espece)
{
    const auto it = indexEspeces_.find(CleEspece(Espece));
    return it == indexEspeces_.end() ? -1 : it->second;
}

void TCarteGeo::EtablitCouleurs()
{
    // Spreads the hues evenly by index: four species get 0, 0.25, 0.5 and 0.75. Only the map's
    // copies change here.
    for (std::int32_t i = 0; i < NombreEspeces; ++i)
        MesEspeces[static_cast<std::size_t>(i)].Couleur =
            HSLtoRGB(static_cast<float>(i) / static_cast<float>(NombreEspeces), 1, 0.5f);
}

void TCarteGeo::AjusteEspeces()
{
    for (TIndividu *individu : MesIndividus) {
        if (!individu)
            continue;
        const std::int32_t k = NumEspece(individu->Espece);
        // An individual whose species is not on the map keeps its own settings here, whereas
        // Recadrer hides it.
        if (k >= 0) {
            individu->Espece.Couleur = MesEspeces[static_cast<std::size_t>(k)].Couleur;
            individu->Espece.Afficher = MesEspeces[static_cast<std::size_t>(k)].Afficher;
        }
    }
    if (!Legende)
        return;
    Legende->RazEtiquettes();
    for (const TEspece &espece : MesEspeces)
        if (espece.Afficher)
            Legende->AjouteEtiquette(NomEspece(espece), espece.Couleur);
}

void TCarteGeo::Recadrer()
{
    // The bounds start inverted so that the first displayed individual replaces all four.
    LongMin = 180;
    LongMax = -180;
    LatMin = 90;
    LatMax = -90;
    for (TIndividu *individu : MesIndividus) {
        if (!individu)
            continue;
        const std::int32_t k = NumEspece(individu->Espece);
        if (k >= 0) {
            individu->Espece.Afficher = MesEspeces[static_cast<std::size_t>(k)].Afficher;
            individu->Espece.Couleur = MesEspeces[static_cast<std::size_t>(k)].Couleur;
        } else {
            individu->Espece.Afficher = false;
        }
        if (!individu->Espece.Afficher)
            continue;
        const TLocGeo &lieu = individu->LocalisationGeo;
        LongMin = std::min(LongMin, lieu.Longitude);
        LongMax = std::max(LongMax, lieu.Longitude);
        LatMin = std::min(LatMin, lieu.Latitude);
        LatMax = std::max(LatMax, lieu.Latitude);
    }
    // Still inverted means that nothing is displayed, and the frame falls back to the whole world.
    if (LongMin > LongMax || LatMin > LatMax) {
        LongMin = -180;
        LongMax = 180;
        LatMin = -90;
        LatMax = 90;
    }
}

const QImage &TCarteGeo::Planisphere()
{
    if (!planisphere_)
        planisphere_ = SourcePlanisphere ? SourcePlanisphere() : ChargePlanisphere();
    return *planisphere_;
}

void TCarteGeo::EvalueFixeTaille(Real &Largeur, Real &Hauteur)
{
    // Each dimension is settled separately: a positive one is stored, another is replaced by the
    // stored one.
    if (Largeur > 0)
        FLargeur = static_cast<float>(Largeur);
    else
        Largeur = FLargeur;
    if (Hauteur > 0)
        FHauteur = static_cast<float>(Hauteur);
    else
        Hauteur = FHauteur;
}

// The frame plus its margins, widened to the map's size at the picture's own scale when it is smaller,
// shrunk to it otherwise: the picture is never enlarged, and one scale applies to both axes.
FenetreCarteGeo TCarteGeo::Fenetre(int LargeurImage, int HauteurImage) const
{
    FenetreCarteGeo f;
    f.Kx = LargeurImage / 360.0;
    f.Ky = HauteurImage / 180.0;
    Real c = 1;
    int w = rndBorne(FLargeur);
    int h = rndBorne(FHauteur);
    // Degrees become picture pixels with the origin at 180° west and 90° north. In a picture 720
    // pixels wide Kx is 2, so longitudes 0 to 20 with a margin of 5 give x1 = 350 and x2 = 410.
    int x1 = std::max(0, rndBorne(((180 + LongMin) - MargeLong) * f.Kx));
    int y1 = std::max(0, rndBorne(((90 - LatMax) - MargeLat) * f.Ky));
    int x2 = std::min(rndBorne(360 * f.Kx), rndBorne((MargeLong + (180 + LongMax)) * f.Kx));
    int y2 = std::min(rndBorne(180 * f.Ky), rndBorne(((90 - LatMin) + MargeLat) * f.Ky));

    const Real L = FLargeur;
    const int dx = x2 - x1;
    // A map wider than the frame's right edge starts at the picture's left edge; x2 may then pass
    // the picture's width, which Dessines cuts off.
    if (L > dx && L > x2) {
        x2 = rndBorne(L);
        x1 = 0;
    } else if (L > dx) {
        // Shares the missing width between both sides: for 350 to 410 and a map 100 wide, d is 20
        // and the window becomes 330 to 430.
        const int d = rndBorne((x1 + L - x2) / 2);
        x1 = std::max(0, x1 - d);
        x2 = x1 + rndBorne(L);
    } else if (dx > 0) {
        // The frame is wider than the map, so it is shrunk: 60 pixels shown in 30 give a scale of
        // 0.5.
        c = L / dx;
    }

    const Real H = FHauteur;
    const int dy = y2 - y1;
    // Heights are compared at the scale the width has set, hence the division by c to get back to
    // picture pixels. With c = 0.5, a map 40 high needs 80 picture rows.
    if (H > dy * c && H > y2 * c) {
        y2 = rndBorne(H / c);
        y1 = 0;
    } else if (H > dy * c) {
        const int t = rndBorne(H / c);
        const int d = (t - y2 + y1) / 2;
        y1 = std::max(0, y1 - d);
        y2 = y1 + t;
    } else if (dy > 0 && c > H / dy) {
        // The height is the tighter limit, so it sets the scale for both axes, and the painted
        // width w shrinks with it, possibly below the map's own width.
        c = H / dy;
        h = rndBorne(H);
        w = rndBorne((x2 - x1) * c);
    }
    f.X1 = x1;
    f.Y1 = y1;
    f.X2 = x2;
    f.Y2 = y2;
    f.Echelle = c;
    f.Largeur = w;
    f.Hauteur = h;
    return f;
}

QPoint FenetreCarteGeo::CentreMarque(const TLocGeo &Lieu, TFloatPoint AuPoint) const
{
    // Rounds to a picture pixel first, then applies the window: with Kx 2, longitude 10 is column
    // 380, painted at 50 when X1 is 330 and the scale 1. Latitude is subtracted because rows grow
    // southwards.
    const int X = rndBorne((180 + Lieu.Longitude) * Kx);
    const int Y = rndBorne((90 - Lieu.Latitude) * Ky);
    return {rndBorne((X - X1) * Echelle + AuPoint.X), rndBorne((Y - Y1) * Echelle + AuPoint.Y)};
}

void TCarteGeo::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    // Without a size there is nothing to frame, and returning here also avoids loading the
    // picture.
    if (FLargeur <= 0 || FHauteur <= 0)
        return;
    const QImage &image = Planisphere();
    const FenetreCarteGeo f = Fenetre(image.width(), image.height());
    const int x0 = rndBorne(AuPoint.X);
    const int y0 = rndBorne(AuPoint.Y);

    LeBitmap.BeginUpdate();
    // The part of the window lying outside the picture is cut off, with the matching part of the target.
    const QRectF source(f.X1, f.Y1, f.X2 - f.X1, f.Y2 - f.Y1);
    const QRectF visible = source.intersected(QRectF(0, 0, image.width(), image.height()));
    if (!visible.isEmpty() && source.width() > 0 && source.height() > 0) {
        // The scales come from the whole window, not the visible part, so cutting does not stretch
        // the picture or shift it under the marks.
        const Real sx = f.Largeur / source.width();
        const Real sy = f.Hauteur / source.height();
        const QRectF cible(x0 + (visible.left() - source.left()) * sx,
                           y0 + (visible.top() - source.top()) * sy, visible.width() * sx,
                           visible.height() * sy);
        LeBitmap.DrawImage(cible, image, visible);
    }

    for (const TIndividu *individu : MesIndividus) {
        if (!individu || !individu->Espece.Afficher)
            continue;
        const QPoint c = f.CentreMarque(individu->LocalisationGeo, AuPoint);
        LeBitmap.FillRect(c.x() - LgSigne, c.y() - LgSigne, c.x() + LgSigne, c.y() + LgSigne,
                          individu->Espece.Couleur);
    }
    LeBitmap.EndUpdate();
}

} // namespace caryo
