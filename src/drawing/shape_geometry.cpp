/*
 * Builds polygon outlines in 16.16 fixed point from pixel coordinates and corner extents.
 * AjouteNouvRoundRect balances the extents in the caller's array, then visits the corners
 * clockwise; AjouteAngle turns each shaped corner into points, through AjouteArc when it is
 * curved. AjouteNouvRoundRectLimite builds that outline in a scratch polygon and walks it once
 * against two horizontal limits. InitialiseArrondis prepares the corner arrays these two take, and
 * the remaining functions measure text or copy and mirror polygons.
 */
#include "drawing/shape_geometry.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace caryo {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

QString EnQString(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<int>(texte.size()));
}

void AjoutePoint(TPolygon32 &p, TFloatPoint q)
{
    p.Add(FixedPoint(q.X, q.Y));
}

} // namespace

float LongueurTexte(std::string_view LeTexte, const TFonte &MaFonte)
{
    return static_cast<float>(QFontMetricsF(MaFonte.VersQFont()).horizontalAdvance(EnQString(LeTexte)));
}

// The text plays no part: the height is the font's own.
float HauteurTexte(std::string_view, const TFonte &MaFonte)
{
    return static_cast<float>(QFontMetricsF(MaFonte.VersQFont()).height());
}

TPolygon32 CopiePolygone(const TPolygon32 &PolygoneSrc)
{
    return PolygoneSrc;
}

void AjoutePolygoneSymY(TPolygon32 &LePolygone, float XD)
{
    const TFixed axe2 = 2 * Fixed(XD);
    // Counted before the loop: NewLine adds contours, and the mirrored ones must not be mirrored
    // in turn.
    const int n = LePolygone.NombreContours();
    for (int i = 0; i < n; ++i) {
        LePolygone.NewLine();
        const TContour contour = LePolygone.Contours()[static_cast<std::size_t>(i)];
        for (const TFixedPoint &p : contour)
            LePolygone.Add({axe2 - p.X, p.Y});
    }
}

void Equilibre(Real &A, Real &B, Real X)
{
    A = A * (1 - X / (B + A));
    B = B * (1 - X / (B + A));
}

void AjouteArc(TPolygon32 &MonPolygone, float AD, float AF, float RH, float RV, TFloatPoint Centre,
               bool Nouveau)
{
    // A quarter circle of radius 10 gives (pi / 2) * 20 / pi = 10 steps, hence 11 samples, both
    // ends included.
    const std::int32_t nbP =
        rnd(std::fabs(static_cast<double>(AF) - AD) * (static_cast<double>(RV) + RH) / std::numbers::pi);
    // Leaving here also avoids the division by zero below and, with Nouveau set, an empty contour.
    if (nbP == 0)
        return; // an arc shorter than one pixel adds nothing
    const double da = (static_cast<double>(AF) - AD) / nbP;
    std::int32_t dernierX = -1, dernierY = -1;
    if (Nouveau)
        MonPolygone.NewLine();
    for (std::int32_t i = 0; i <= nbP; ++i) {
        const double a = AD + i * da;
        const float x = static_cast<float>(Centre.X + RH * std::cos(a));
        const float y = static_cast<float>(Centre.Y + RV * std::sin(a));
        const std::int32_t px = rnd(x), py = rnd(y);
        if (!(px == dernierX && py == dernierY))
            MonPolygone.Add(FixedPoint(x, y));
        dernierX = px;
        dernierY = py;
    }
}

void AjouteAngle(TPolygon32 &MonPolygone, TFloatPoint PointDeb, TFloatPoint PointFin, TCorner PosAngle,
                 TCornerType SorteArrondi)
{
    const float rh = std::fabs(PointFin.X - PointDeb.X);
    const float rv = std::fabs(PointFin.Y - PointDeb.Y);
    switch (SorteArrondi) {
    case ctBevel:
        AjoutePoint(MonPolygone, PointDeb);
        AjoutePoint(MonPolygone, PointFin);
        return;
    case ctInnerLine:
        return;
    case ctRound:
    case ctInnerRound:
        break;
    }
    const bool rond = SorteArrondi == ctRound;
    // A convex arc is centred inside the rectangle, a concave one on the corner itself. At the top
    // left, PointDeb is on the left side and PointFin on the top, so (PointFin.X, PointDeb.Y) is
    // the inner centre and (PointDeb.X, PointFin.Y) the corner; the roles swap at each next
    // corner.
    const bool centreDebXFinY = rond ? (PosAngle == crTopRight || PosAngle == crBottomLeft)
                                     : (PosAngle == crTopLeft || PosAngle == crBottomRight);
    const TFloatPoint centre =
        centreDebXFinY ? TFloatPoint{PointDeb.X, PointFin.Y} : TFloatPoint{PointFin.X, PointDeb.Y};
    // Start and end angles by corner: convex arcs, then concave ones.
    static constexpr float Angles[2][4][2] = {
        {{-Pi, -Pi / 2}, {-Pi / 2, 0}, {0, Pi / 2}, {Pi / 2, Pi}},
        {{Pi / 2, 0}, {Pi, Pi / 2}, {-Pi / 2, -Pi}, {0, -Pi / 2}},
    };
    // PosAngle indexes the table directly, so its rows must stay in TCorner order. With y
    // downwards, -Pi is the left end and -Pi / 2 the top: the convex top-left arc runs clockwise,
    // like the outline.
    const float *a = Angles[rond ? 0 : 1][PosAngle];
    AjouteArc(MonPolygone, a[0], a[1], rh, rv, centre, false);
}

void AjouteNouvRoundRect(TPolygon32 &MonPolygone, const TFloatRect &LeRectangle, TCornersInd &C)
{
    if (!MonPolygone.DernierContour().empty())
        MonPolygone.NewLine();
    MonPolygone.Closed = true;
    const float l = LeRectangle.Left, t = LeRectangle.Top, r = LeRectangle.Right, b = LeRectangle.Bottom;
    // Noted before the extents are changed, so that balancing cannot alter which corners count as
    // shaped.
    std::array<bool, 4> faconne{};
    for (int k = 0; k < 4; ++k)
        faconne[k] = C[k].Faconne();
    if (std::none_of(faconne.begin(), faconne.end(), [](bool f) { return f; })) {
        AjoutePoint(MonPolygone, {l, t});
        AjoutePoint(MonPolygone, {r, t});
        AjoutePoint(MonPolygone, {r, b});
        AjoutePoint(MonPolygone, {l, b});
        return;
    }
    // Each x is what two neighbouring extents take beyond their common side: 6 and 6 on a width of
    // 10 exceed it by 2.
    const Real largeur = static_cast<Real>(r) - l, hauteur = static_cast<Real>(b) - t;
    if (const Real x = C[0].DX + C[1].DX - largeur; x > 0)
        Equilibre(C[0].DX, C[1].DX, x);
    if (const Real x = C[2].DX + C[3].DX - largeur; x > 0)
        Equilibre(C[2].DX, C[3].DX, x);
    if (const Real x = C[0].DY + C[3].DY - hauteur; x > 0)
        Equilibre(C[0].DY, C[3].DY, x);
    if (const Real x = C[1].DY + C[2].DY - hauteur; x > 0)
        Equilibre(C[1].DY, C[2].DY, x);

    const std::array<TFloatPoint, 4> coins{TFloatPoint{l, t}, {r, t}, {r, b}, {l, b}};
    // The outline enters a shaped corner at debut and leaves it at fin: clockwise, the top-left
    // one is entered from the left side and left along the top.
    std::array<TFloatPoint, 4> debut = coins, fin = coins;
    const auto f = [](Real v) { return static_cast<float>(v); };
    if (faconne[0]) {
        debut[0] = {l, f(t + C[0].DY)};
        fin[0] = {f(l + C[0].DX), t};
    }
    if (faconne[1]) {
        debut[1] = {f(r - C[1].DX), t};
        fin[1] = {r, f(t + C[1].DY)};
    }
    if (faconne[2]) {
        debut[2] = {r, f(b - C[2].DY)};
        fin[2] = {f(r - C[2].DX), b};
    }
    if (faconne[3]) {
        debut[3] = {f(l + C[3].DX), b};
        fin[3] = {l, f(b - C[3].DY)};
    }
    // The points above are already computed: this clamp changes only the extents the caller gets
    // back.
    for (TCornerInd &coin : C) {
        coin.DX = std::min(coin.DX, largeur);
        coin.DY = std::min(coin.DY, hauteur);
    }
    for (int k = 0; k < 4; ++k) {
        if (faconne[k])
            AjouteAngle(MonPolygone, debut[k], fin[k], static_cast<TCorner>(k), C[k].Forme);
        else
            AjoutePoint(MonPolygone, coins[k]);
    }
}

// Two cursors drive the walk: prec, the last point put into the result, and precedent, the last
// point of the full outline. Equal limits add nothing and leave C untouched.
void AjouteNouvRoundRectLimite(TPolygon32 &MonPolygone, const TFloatRect &LeRectangle, Real LimH, Real LimB,
                               TCornersInd &C)
{
    constexpr std::int64_t Eps = 35000; // about half a pixel: points that close to a limit count as inside
    if (LimH == LimB)
        return;
    const std::int64_t maLimH = Fixed(std::min(LimH, LimB));
    const std::int64_t maLimB = Fixed(std::max(LimH, LimB));
    TFixedPoint prec{1, 1}; // no real point has these fixed coordinates
    if (!MonPolygone.DernierContour().empty())
        MonPolygone.NewLine();
    TPolygon32 complet;
    AjouteNouvRoundRect(complet, LeRectangle, C);
    const TFixed fixedR = Fixed(LeRectangle.Right);
    const auto ajoute = [&](TFixedPoint q) {
        MonPolygone.Add(q);
        prec = q;
    };
    const auto ajouteSiNouveau = [&](TFixedPoint q) {
        if (!(q == prec))
            MonPolygone.Add(q);
        prec = q;
    };
    if (C[0].DX == 0 && C[1].DX == 0 && C[2].DX == 0 && rnd(LimH) > rnd(LeRectangle.Top))
        ajoute({fixedR, Fixed(LimH)});
    const bool droitSansCoin = C[1].DX == 0 && C[2].DX == 0 && C[3].DX == 0;
    // For an upper limit at 20 pixels, the tolerance of about 0.53 takes y = 19.5 as inside and
    // 19.4 as outside.
    const auto dedans = [&](const TFixedPoint &p) { return maLimH - Eps <= p.Y && p.Y <= maLimB + Eps; };
    // Where the outline from A to B crosses a limit: kept, so that the slices cut from one outline meet
    // exactly at their common limit instead of along chords a sampling step apart.
    const auto ajouteCroisement = [&](const TFixedPoint &a, const TFixedPoint &b, std::int64_t limite) {
        // The ends must lie strictly on either side, which also keeps the divisor below from being
        // zero. A point let in by the tolerance, at 19.6 for a limit of 20, gives no crossing with
        // one at 15.
        if (!((a.Y < limite && limite < b.Y) || (b.Y < limite && limite < a.Y)))
            return;
        // From (10, 18) to (14, 22) with the limit at 20, t is 0.5 and x is 12.
        const double t = static_cast<double>(limite - a.Y) / (static_cast<double>(b.Y) - a.Y);
        ajouteSiNouveau({static_cast<TFixed>(std::llround(a.X + t * (static_cast<double>(b.X) - a.X))),
                         static_cast<TFixed>(limite)});
    };
    const TFixedPoint *precedent = nullptr; // the outline's previous point, kept or not
    for (const TFixedPoint &p : complet.Contours().front()) {
        const bool avant = precedent && dedans(*precedent);
        // Without corners on the right, the rules below place that side's limits themselves.
        const bool coteDroit = droitSansCoin && precedent && precedent->X == fixedR && p.X == fixedR;
        if (precedent && avant != dedans(p) && !coteDroit) {
            // One end is inside and the other outside; the outer one's side tells which limit was
            // passed. The crossing goes in before p, in outline order.
            const TFixedPoint &exterieur = avant ? p : *precedent;
            ajouteCroisement(*precedent, p, exterieur.Y < maLimH ? maLimH : maLimB);
        }
        precedent = &p;
        if (dedans(p)) {
            ajoute(p);
        } else if (droitSansCoin) {
            // The last added point decides: if it stands on the right side at the upper limit, to
            // the pixel, the lower limit follows on that side; if it is merely near the upper
            // limit, that limit's right end does.
            if (rnd(prec.Y / 65536.0) == rnd(maLimH / 65536.0) &&
                rnd(prec.X / 65536.0) == rnd(LeRectangle.Right))
                ajouteSiNouveau({fixedR, static_cast<TFixed>(maLimB)});
            else if (maLimH - Eps <= prec.Y && prec.Y <= maLimH + Eps)
                ajouteSiNouveau({fixedR, static_cast<TFixed>(maLimH)});
        } else if (prec.X > 1 && prec.X == p.X) {
            // The last added point and p share a vertical line, so the limit in the direction of
            // travel is added, unless that point already sits on it. prec.X > 1 excludes the
            // starting value of prec.
            if (p.Y > prec.Y && prec.Y != maLimB)
                ajoute({p.X, static_cast<TFixed>(maLimB)});
            else if (p.Y < prec.Y && prec.Y != maLimH)
                ajoute({p.X, static_cast<TFixed>(maLimH)});
        }
    }
}

void InitialiseArrondis(TTableArrondis &T, Real &DXSo, Real &DYSo, Real &DXCe, Real &DYCe, Real &DXCs,
                        Real &DYCs)
{
    if (DXSo == 0)
        DXSo = 7;
    if (DXCe == 0)
        DXCe = 7;
    if (DXCs == 0)
        DXCs = 5;
    if (DYSo == 0)
        DYSo = 5;
    if (DYCe == 0)
        DYCe = 5;
    if (DYCs == 0)
        DYCs = 3;
    for (TCornersInd &entree : T)
        for (int k = 0; k < 4; ++k)
            entree[k] = {ctRound, static_cast<std::uint8_t>(k), 0, 0};
    struct Taille
    {
        Real dx, dy;
    };
    // Only the width is doubled in ce2: 14 by 5 with the defaults.
    const Taille so{DXSo, DYSo}, ce{DXCe, DYCe}, ce2{2 * DXCe, DYCe}, cs{DXCs, DYCs}, rien{0, 0};
    // Sizes come in TCorner order, clockwise from the top left; rien leaves a corner square. An
    // end without a rule here would keep the zero extents set above.
    const auto regle = [&](TExtremite e, Taille hg, Taille hd, Taille bd, Taille bg) {
        const std::array<Taille, 4> tailles{hg, hd, bd, bg};
        for (int k = 0; k < 4; ++k) {
            T[e][k].DX = tailles[k].dx;
            T[e][k].DY = tailles[k].dy;
        }
    };
    regle(teHaut, so, so, rien, rien);
    regle(teBas, rien, rien, so, so);
    regle(teSupCentro, rien, rien, ce, ce);
    regle(teSupCentroDCG, rien, rien, rien, ce2);
    regle(teSupCentroDCD, rien, rien, ce2, rien);
    regle(teInfCentro, ce, ce, rien, rien);
    regle(teInfCentroDCG, ce2, rien, rien, rien);
    regle(teInfCentroDCD, rien, ce2, rien, rien);
    regle(teSupCS, rien, rien, cs, cs);
    regle(teInfCS, cs, cs, rien, rien);
    regle(teMilieu, rien, rien, rien, rien);
    regle(teSat, so, so, cs, cs);
    regle(teBrasC, so, so, ce, ce);
    regle(teBrasL, ce, ce, so, so);
    regle(teBrasCG, so, so, rien, ce2);
    regle(teBrasCD, so, so, ce2, rien);
    regle(teBrasLG, ce2, rien, so, so);
    regle(teBrasLD, rien, ce2, so, so);
    regle(teStalk, rien, rien, rien, rien);
}

} // namespace caryo
