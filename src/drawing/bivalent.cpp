/*
 * Draws two homologous chromosomes side by side, the father's on the left, with a cross over their
 * inner chromatids at each chiasma. The two dyads are owned drawings that paint themselves; this
 * code places them, sizes the whole and lays the crosses on top. Positions are relative to the
 * drawing's top left corner, and PositionDyade supplies the second dyad's offset to sizing,
 * painting, the crosses and pointing alike.
 */
#include "drawing/bivalent.h"

#include "biology/chromosome.h"
#include "drawing/canvas.h"
#include "drawing/colours.h"
#include "drawing/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace caryo {

// Builds one outline of twelve points for two crossed bars running along the diagonals of a box. A
// zero, negative or NaN measure fails the tests below and gives an empty polygon, which also keeps
// the divisions by a, b and l from meeting zero.
TPolygon32 CroixChiasma(TFloatPoint Centre, Real DemiLargeur, Real DemiHauteur, Real Epaisseur)
{
    TPolygon32 croix;
    const Real a = DemiLargeur, b = DemiHauteur, l = std::hypot(a, b);
    if (!(a > 0) || !(b > 0) || !(Epaisseur > 0))
        return croix;
    const Real e = Epaisseur / 2;
    // Around the four ends clockwise, each end's two corners, the bars' sides meeting between two ends on
    // the axes through the centre.
    const Real ex = e * l / b, ey = e * l / a;
    const auto point = [&](Real X, Real Y) { croix.Add(FixedPoint(Centre.X + X, Centre.Y + Y)); };
    const Real bouts[4][2] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
    const Real entre[4][2] = {{0, -ey}, {ex, 0}, {0, ey}, {-ex, 0}};
    for (int i = 0; i < 4; ++i) {
        const Real x = bouts[i][0], y = bouts[i][1];
        // The unit vector across the bar, times half the thickness. With the same numbers, the end
        // (-3, -4) gives (0.8, -0.6), hence the corners (-3.8, -3.4) and (-2.2, -4.6).
        const Real px = -y / l * e, py = x / l * e; // across the bar
        point(x - px, y - py);
        point(x + px, y + py);
        point(entre[i][0], entre[i][1]);
    }
    return croix;
}

TSchBivalent::TSchBivalent(TStructureChromosome *Paternel, TStructureChromosome *Maternel)
{
    FLargeur = 60;
    FHauteur = 200;
    const std::array<TStructureChromosome *, 2> structures{Paternel, Maternel};
    for (std::size_t i = 0; i < 2; ++i) {
        auto dyade = TSchChromosome::CreeAvec(structures[i]);
        // A null structure still gets a dyad, so the other methods can use both without testing;
        // it just receives no chromosome or name here.
        if (structures[i]) {
            dyade->Chromosome = structures[i]->Chromosome;
            dyade->Nom = dyade->Chromosome ? dyade->Chromosome->Nom : structures[i]->Nom;
        }
        dyade->Echelle = 1;
        dyade->SetLargeurChromatide(8);
        dyade->SetDeuxChromatides(true);
        dyade->SetHomologue(i == 0 ? 'a' : 'b');
        dyades_[i] = std::move(dyade);
    }
    Nom = dyades_[0]->Nom;
}

void TSchBivalent::SetEchelle(Real Value)
{
    for (const auto &d : dyades_)
        d->Echelle = Value;
}

void TSchBivalent::SetLargeurChromatide(std::int32_t Value)
{
    for (const auto &d : dyades_)
        d->SetLargeurChromatide(Value);
}

// Joins overhang the bands, so a dyad that shows them has its bands shifted right by that
// overhang.
Real TSchBivalent::GaucheDesBandes(const TSchChromosome &Dyade)
{
    return Dyade.AvecJonctions() ? TSchChromosome::DebordJonction : 0;
}

TFloatPoint TSchBivalent::PositionDyade(std::size_t Indice)
{
    if (Indice == 0)
        return {0, 0};
    Real l = 0, h = 0;
    // Evaluated before GetLargeur is read, so that the second dyad's place follows the first one's
    // current settings; l and h themselves are not used.
    dyades_[0]->EvalueFixeTaille(l, h);
    return {static_cast<float>(dyades_[0]->GetLargeur() + EcartDyades), 0};
}

std::vector<TPolygon32> TSchBivalent::Croix()
{
    std::vector<TPolygon32> croix;
    const TSchChromosome &gauche = *dyades_[0], &droite = *dyades_[1];
    const Real w = gauche.LargeurChromatide();
    // From the middle of the father's inner chromatid to the middle of the mother's.
    const Real x1 = GaucheDesBandes(gauche) + w + TSchChromosome::EspChrom + w / 2;
    // The left chromatid of the right-hand dyad is its inner one, so half a width past the start
    // of its bands is enough.
    const Real x2 = PositionDyade(1).X + GaucheDesBandes(droite) + droite.LargeurChromatide() / 2.0;
    // Skips the father's name and the gap of 4 under it. With a name 14 high, a scale of 2 and a
    // chiasma at 30, the cross is centred at 18 + 60 = 78.
    const Real haut = HauteurTexte(gauche.Nom, gauche.FonteTitre) + 4;
    // Half the distance between the two inner chromatids, so the ends of the bars fall on their
    // middles. For x1 = 20 and x2 = 52, the cross is centred at 36 and reaches 16 to each side and
    // 12 up and down.
    const Real demi = (x2 - x1) / 2;
    for (Real c : Chiasmas)
        croix.push_back(
            CroixChiasma({static_cast<float>((x1 + x2) / 2), static_cast<float>(haut + Echelle() * c)}, demi,
                         demi * 0.75, EpaisseurCroix));
    return croix;
}

void TSchBivalent::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    Real l = 0, h = 0;
    dyades_[1]->EvalueFixeTaille(l, h);
    // PositionDyade(1) also evaluates the first dyad, so this line must stay before the heights
    // are compared.
    Larg = PositionDyade(1).X + dyades_[1]->GetLargeur();
    Haut = std::max(dyades_[0]->GetHauteur(), dyades_[1]->GetHauteur());
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

void TSchBivalent::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    Real l = 0, h = 0;
    EvalueFixeTaille(l, h);
    LeBitmap.BeginUpdate();
    for (std::size_t i = 0; i < 2; ++i) {
        const TFloatPoint p = PositionDyade(i);
        dyades_[i]->Dessines(LeBitmap, {AuPoint.X + p.X, AuPoint.Y + p.Y});
    }
    // The crosses over the chromatids they join, moved as the dyads' bands are.
    QTransform deplace;
    // The crosses are computed from the drawing's own corner, so they need the offset that the
    // dyads receive through their point.
    deplace.translate(AuPoint.X, AuPoint.Y);
    for (const TPolygon32 &croix : Croix())
        croix.Dessine(LeBitmap, Noir, Noir, &deplace);
    LeBitmap.EndUpdate();
}

std::string TSchBivalent::Designe(TFloatPoint Point)
{
    const TFloatPoint droite = PositionDyade(1);
    // The point is made relative to the dyad asked. One in the gap between the two goes to the
    // father's dyad.
    if (Point.X >= droite.X)
        return dyades_[1]->Designe({Point.X - droite.X, Point.Y - droite.Y});
    return dyades_[0]->Designe(Point);
}

} // namespace caryo
