// A ring chromosome's ideogram: its bands as sectors of an annulus one chromatid wide, clockwise from the
// top in the order a rod lays them, narrowed to a point at each centromere; two chromatids, two rings side by
// side; its joins across the ring.
#include "biology/chromosome.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/colours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace caryo {

TSchChromosome::GeometrieAnneau TSchChromosome::Anneau() const
{
    GeometrieAnneau g;
    if (!Structure)
        return g;
    const Real w = FLargeurChromatide;
    for (TBrasChrom bras : TousLesBras)
        if (Structure->TaillesBras[bras] > 0)
            g.Longueur += Structure->TaillesBras[bras];
    g.Largeur = w;
    g.Rayon = std::max(Echelle * g.Longueur / (2 * std::numbers::pi), RayonMinAnneau * w);
    // The joins passing the ring keep their room on every side, as they keep it on the left of a rod.
    const Real exterieur = g.Rayon + w / 2 + Debord();
    g.Centres.push_back({static_cast<float>(exterieur), static_cast<float>(exterieur)});
    if (FDeuxChromatides)
        g.Centres.push_back({static_cast<float>(3 * exterieur + EspChrom), static_cast<float>(exterieur)});
    return g;
}

void TSchChromosome::ConstruitAnneau()
{
    const GeometrieAnneau g = Anneau();
    if (!(g.Longueur > 0) || !(Echelle > 0))
        return;
    constexpr Real Tour = 2 * std::numbers::pi;
    const Real w = g.Largeur, dyCe = w / 2.5, exterieur = g.Rayon + w / 2;
    const Real pixelsParUnite = Tour * g.Rayon / g.Longueur; // along the middle circle
    const auto &tailles = Structure->TaillesBras;
    // The centromeres, in the unit of the sizes from the top: there the ring narrows to a point, as a rod
    // does.
    std::vector<Real> centromeres;
    if (tailles[bcCourt] > 0 && tailles[bcLong] > 0)
        centromeres.push_back(std::max<Real>(tailles[bcSat], 0) + std::max<Real>(tailles[bcStalk], 0) +
                              tailles[bcCourt]);
    for (Real c : Structure->AutresCentromeres)
        if (c > 0 && c < g.Longueur)
            centromeres.push_back(c);
    const auto demiLargeur = [&](Real S) {
        Real ecart = std::numeric_limits<Real>::max();
        for (Real c : centromeres) {
            const Real d = std::fabs(S - c);
            ecart = std::min(ecart, std::min(d, g.Longueur - d) * pixelsParUnite);
        }
        if (ecart >= dyCe)
            return w / 2;
        const Real u = 1 - ecart / dyCe; // the rounding of a band's end at the centromere
        return w / 2 * std::sqrt(1 - u * u);
    };
    const TFloatPoint centre = g.Centres.front();
    const auto point = [&](Real S, Real Rayon) {
        // The end of the last band is the start of the first, to the last bit.
        const Real a = S >= g.Longueur ? 0 : Tour * S / g.Longueur;
        return FixedPoint(centre.X + Rayon * std::sin(a), centre.Y - Rayon * std::cos(a));
    };
    // A band from S1 to S2: the outer arc clockwise, then the inner one back, a point about every pixel of
    // the outer arc and one at each centromere within.
    const auto secteur = [&](TPolygon32 &Poly, Real S1, Real S2) {
        if (!Poly.DernierContour().empty())
            Poly.NewLine();
        const int n = std::max(1, static_cast<int>(std::ceil((S2 - S1) * Tour * exterieur / g.Longueur)));
        std::vector<Real> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back(S1 + (S2 - S1) * i / n);
        positions.push_back(S2);
        for (Real c : centromeres)
            if (c > S1 && c < S2)
                positions.push_back(c);
        std::sort(positions.begin(), positions.end());
        for (Real p : positions)
            Poly.Add(point(p, g.Rayon + demiLargeur(p)));
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
            Poly.Add(point(*it, g.Rayon - demiLargeur(*it)));
    };

    // The bands in the order a rod lays them from the top, each part from its own start.
    struct Place
    {
        const TBandeChrom *Bande;
        Real Debut, Fin;
    };
    std::vector<Place> places;
    Real haut = 0;
    for (TBrasChrom bras : TousLesBras) {
        if (!(tailles[bras] > 0))
            continue;
        std::vector<TBandeChrom> &bandes = Structure->ListeBandes[bras];
        if (bandes.size() >= 2)
            ClasseBandes(bras == bcLong, bandes);
        Real y = haut;
        for (const TBandeChrom &b : bandes) {
            places.push_back({&b, y, y + (b.Fin - b.Debut)});
            y = places.back().Fin;
        }
        haut += tailles[bras];
    }
    Real pret = -1; // the start lent by bands too thin to draw, -1 when none
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Real debut = pret >= 0 ? pret : places[i].Debut;
        if (i + 1 < places.size() && (places[i].Fin - debut) * pixelsParUnite < 1) {
            pret = debut;
            continue;
        }
        pret = -1;
        secteur(LesPolygones[static_cast<std::size_t>(IndiceCouleur(places[i].Bande->Couleur))], debut,
                std::min(places[i].Fin, g.Longueur));
    }
    // The sister chromatid: the same ring beside the first.
    for (std::size_t k = 1; k < g.Centres.size(); ++k) {
        const TFixed dx = Fixed(static_cast<Real>(g.Centres[k].X) - centre.X);
        for (TPolygon32 &poly : LesPolygones) {
            const int n = poly.NombreContours();
            for (int i = 0; i < n; ++i) {
                const TContour contour = poly.Contours()[static_cast<std::size_t>(i)];
                if (contour.empty())
                    continue;
                poly.NewLine();
                for (const TFixedPoint &p : contour)
                    poly.Add({p.X + dx, p.Y});
            }
        }
    }
    // Joins across the ring, along its radius, passing both its edges.
    if (Structure->Jonctions.empty())
        return;
    const Real e = EpaisseurJonction / 2, r1 = g.Rayon - w / 2 - DebordJonction,
               r2 = exterieur + DebordJonction;
    TPolygon32 traits;
    for (Real j : Structure->Jonctions) {
        const Real a = Tour * std::fmod(std::fmod(j, g.Longueur) + g.Longueur, g.Longueur) / g.Longueur;
        const Real sx = std::sin(a), cy = -std::cos(a);
        const Real tx = std::cos(a) * e, ty = std::sin(a) * e; // along the ring
        for (const TFloatPoint &c : g.Centres) {
            if (!traits.DernierContour().empty())
                traits.NewLine();
            traits.Add(FixedPoint(c.X + r1 * sx - tx, c.Y + r1 * cy - ty));
            traits.Add(FixedPoint(c.X + r2 * sx - tx, c.Y + r2 * cy - ty));
            traits.Add(FixedPoint(c.X + r2 * sx + tx, c.Y + r2 * cy + ty));
            traits.Add(FixedPoint(c.X + r1 * sx + tx, c.Y + r1 * cy + ty));
        }
    }
    LesCouleurs.push_back(Noir);
    LesPolygones.push_back(std::move(traits));
}

} // namespace caryo
