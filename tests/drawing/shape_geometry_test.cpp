/*
 * Checks the contours built by the drawing code, the pixels of drawn ellipses and the image left
 * on the clipboard. Contour points are stored in fixed point, so most expectations go through
 * AttendPoints, which turns them back into reals and allows a small error. Corner arrays run
 * clockwise from the top-left, and AjouteNouvRoundRect can write reduced sizes back into the array
 * it receives, so an array that has been through a call may no longer hold the sizes it started
 * with. Y grows downwards. The clipboard test needs a QGuiApplication to exist while it runs.
 */
#include "drawing/bitmap32.h"
#include "drawing/clipboard.h"
#include "drawing/ellipse.h"
#include "drawing/shape_geometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace caryo;

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

struct Pt
{
    double x, y;
};

// The contour's points in pixels, against expected points to a thousandth of a pixel.
void AttendPoints(const TContour &contour, const std::vector<Pt> &attendus)
{
    // A fatal failure here returns from this helper before the loop can index past the end of the
    // shorter list; the calling test carries on.
    ASSERT_EQ(contour.size(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_NEAR(FixedToReal(contour[i].X), attendus[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(FixedToReal(contour[i].Y), attendus[i].y, 1e-3) << "point " << i;
    }
}

// Indice stays 0 whatever the corner: its position in the TCornersInd array decides which corner
// of the rectangle it shapes.
TCornerInd Coin(TCornerType forme, Real dx, Real dy)
{
    return {forme, 0, dx, dy};
}
} // namespace

TEST(Arc, OnePointPerPixelOfTravel)
{
    TPolygon32 p;
    // Angles start to the right of the centre and turn towards growing Y. At pi/8 the point is 10
    // + 4 x 0.92388 = 13.69552 in X and 10 + 4 x 0.38268 = 11.53073 in Y. Passing false on an
    // empty polygon still gives a first contour.
    AjouteArc(p, 0, Pi / 2, 4, 4, {10, 10}, false); // 4 steps of pi/8
    ASSERT_EQ(p.NombreContours(), 1);
    AttendPoints(p.Contours()[0],
                 {{14, 10}, {13.69552, 11.53073}, {12.82843, 12.82843}, {11.53073, 13.69552}, {10, 14}});
    AjouteArc(p, 0, Pi, 2, 2, {0, 0}, true); // a new contour
    EXPECT_EQ(p.NombreContours(), 2);
}

TEST(Arc, SkipsPointsInThePreviousPixelAndEmptyArcs)
{
    TPolygon32 p;
    AjouteArc(p, 0, 2 * Pi, 0.3f, 0.3f, {0, 0}, false); // one step: the end falls in the start's pixel
    AttendPoints(p.Contours()[0], {{0.3, 0}});
    TPolygon32 vide;
    // A quarter turn of radius 0.1 travels about 0.16 pixel, so not even the starting point is
    // added, although a new contour is asked for.
    AjouteArc(vide, 0, Pi / 2, 0.1f, 0.1f, {5, 5}, true); // no step at all
    EXPECT_TRUE(vide.SansPoint());
}

TEST(ShapedRectangle, PlainCornersGiveFourPointsClockwise)
{
    TPolygon32 p;
    TCornersInd coins{};
    // A zero height is enough to turn the rounding off: DX is still 3, yet the corner gives the
    // single point (11, 2).
    coins[1] = Coin(ctRound, 3, 0); // DY 0: drawn square
    AjouteNouvRoundRect(p, {1, 2, 11, 8}, coins);
    AttendPoints(p.Contours()[0], {{1, 2}, {11, 2}, {11, 8}, {1, 8}});
    AjouteNouvRoundRect(p, {0, 0, 1, 1}, coins); // the last contour holds points: a new one
    EXPECT_EQ(p.NombreContours(), 2);
}

TEST(ShapedRectangle, EveryCornerKind)
{
    TPolygon32 p;
    TCornersInd coins{Coin(ctRound, 4, 2), Coin(ctBevel, 3, 3), Coin(ctInnerRound, 2, 2),
                      Coin(ctInnerLine, 5, 4)};
    // The contour starts on the left side, at the height of the first corner, and runs clockwise.
    // The convex arc advances by 30 degrees: 4 - 4 x cos 30 = 0.535898 and 2 - 2 x sin 30 = 1. The
    // concave one has its middle point at 45 degrees from the corner: 20 - 1.414214 = 18.585786.
    AjouteNouvRoundRect(p, {0, 0, 20, 10}, coins);
    AttendPoints(p.Contours()[0], {
                                      {0, 2},                // convex arc about (4, 2)
                                      {0.535898, 1},         //
                                      {2, 0.267949},         //
                                      {4, 0},                //
                                      {17, 0},               // bevel
                                      {20, 3},               //
                                      {20, 8},               // concave arc about the corner (20, 10)
                                      {18.585786, 8.585786}, //
                                      {18, 10},              // inner line: nothing for the last corner
                                  });
    // Closing matters here: the inner-line corner adds no point, so its edge is the closing
    // segment from (18, 10) back to (0, 2).
    EXPECT_TRUE(p.Closed);
}

TEST(ShapedRectangle, OverlappingCornersAreBalancedBeforeTheLargeOnesAreClamped)
{
    TPolygon32 p;
    // The two bevels ask for 8 + 6 = 14 pixels of a 10-pixel side. The second reduction uses the
    // already reduced first width, so the sum ends at about 9.67 and a short flat stretch, from
    // 5.71 to 6.05, remains between them.
    TCornersInd coins{Coin(ctBevel, 8, 1), Coin(ctBevel, 6, 1), {}, {}};
    AjouteNouvRoundRect(p, {0, 0, 10, 20}, coins);
    // excess 4: A = 8 x 10/14, then B = 6 x (1 - 4 / (6 + A))
    EXPECT_NEAR(coins[0].DX, 5.714286, 1e-6);
    EXPECT_NEAR(coins[1].DX, 3.951220, 1e-6);
    AttendPoints(p.Contours()[0], {{0, 1}, {5.714286, 0}, {6.048780, 0}, {10, 1}, {10, 20}, {0, 20}});

    TPolygon32 q;
    // 15 - 10 = 5 fits in the side, so balancing changes neither width. The bevel then ends at X =
    // 15, beyond the right side at 10, and the negative width leaves the second corner square.
    TCornersInd grand{Coin(ctBevel, 15, 2), Coin(ctBevel, -10, 1), {}, {}}; // no excess on the top side
    AjouteNouvRoundRect(q, {0, 0, 10, 20}, grand);
    AttendPoints(q.Contours()[0], {{0, 2}, {15, 0}, {10, 0}, {10, 20}, {0, 20}});
    EXPECT_EQ(grand[0].DX, 10); // clamped to the side after the points
}

TEST(ClippedRectangle, EqualLimitsAppendNothing)
{
    TPolygon32 p;
    TCornersInd coins{};
    // The two numbers after the rectangle are the Y limits of the band to keep. At 4 and 4 the
    // band has no height.
    AjouteNouvRoundRectLimite(p, {0, 0, 10, 10}, 4, 4, coins);
    EXPECT_TRUE(p.SansPoint());
}

TEST(ClippedRectangle, TopLeftRoundingOnlyJoinsTheRightSideAtTheLimits)
{
    TPolygon32 p;
    TCornersInd coins{Coin(ctRound, 4, 4), {}, {}, {}};
    // The curve goes from (1.171573, 1.171573) to (2.469266, 0.304482), which is 0.7 pixel beyond
    // the limit 1. The cut falls at 0.171573 / 0.867091 = 0.1979 of that chord, so X = 1.171573 +
    // 0.1979 x 1.297693 = 1.428350. The repeated (10, 12) belongs to the expected contour: equal
    // neighbours are not merged.
    AjouteNouvRoundRectLimite(p, {0, 0, 10, 12}, 1, 12, coins);
    // the curve is cut where it crosses the upper limit, between two of its points
    AttendPoints(p.Contours()[0], {{0, 4},
                                   {0.304482, 2.469266},
                                   {1.171573, 1.171573},
                                   {1.428350, 1},
                                   {10, 1},
                                   {10, 12},
                                   {10, 12},
                                   {0, 12}});
    // limits given the other way round clip the same band
    TPolygon32 q;
    // A fresh array, so that the second call starts from the same sizes whatever the first did to
    // its own.
    TCornersInd coins2{Coin(ctRound, 4, 4), {}, {}, {}};
    AjouteNouvRoundRectLimite(q, {0, 0, 10, 12}, 12, 1, coins2);
    EXPECT_EQ(q.Contours(), p.Contours());
}

TEST(ClippedRectangle, TwoSlicesOfOneShapeMeetAtTheirCommonLimit)
{
    // Rounded bottom corners 15 x 12: at 4.6 the curves have no point within half a pixel of the limit.
    const TCornersInd bas{TCornerInd{}, TCornerInd{}, Coin(ctRound, 15, 12), Coin(ctRound, 15, 12)};
    TPolygon32 dessus, dessous;
    TCornersInd coins = bas;
    AjouteNouvRoundRectLimite(dessus, {0, 0, 30, 12}, 0, 4.6, coins);
    // The sizes are restored before the second slice, since both must be cut from identical
    // curves.
    coins = bas;
    AjouteNouvRoundRectLimite(dessous, {0, 0, 30, 12}, 4.6, 12, coins);
    EXPECT_NEAR(dessus.BoundingRect().Bottom, 4.6, 1e-4);
    EXPECT_NEAR(dessous.BoundingRect().Top, 4.6, 1e-4);
    // both cut the curves at the same two points
    const auto surLaLimite = [](const TContour &c) {
        // Y is compared exactly in fixed point: a cut has to land on the limit itself, and an
        // interpolated Y one unit off would leave the list short.
        std::vector<TFixedPoint> points;
        std::copy_if(c.begin(), c.end(), std::back_inserter(points),
                     [](const TFixedPoint &p) { return p.Y == Fixed(4.6); });
        // The two slices lie on opposite sides of the limit and may meet its points in opposite
        // order, so sorting by X makes the lists comparable.
        std::sort(points.begin(), points.end(), [](auto &u, auto &v) { return u.X < v.X; });
        return points;
    };
    const auto a = surLaLimite(dessus.Contours()[0]), b = surLaLimite(dessous.Contours()[0]);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a, b);
    // Strictly between 0 and 30, the points lie on the curves and not on the rectangle's vertical
    // sides.
    EXPECT_GT(FixedToReal(a[0].X), 0);
    EXPECT_LT(FixedToReal(a[1].X), 30);
}

TEST(ClippedRectangle, PlainRectangleStartsOnTheRightAtTheUpperLimit)
{
    TPolygon32 p;
    TCornersInd coins{};
    // With four square corners the contour holds just the two ends of the right side within the
    // band; no point is given for the left side.
    AjouteNouvRoundRectLimite(p, {0, 0, 10, 20}, 5, 12, coins);
    AttendPoints(p.Contours()[0], {{10, 5}, {10, 12}});
    // swapped limits: the starting point is taken at LimH itself
    TPolygon32 q;
    TCornersInd coins2{};
    // Unlike the rounded case above, swapping the limits changes the result for a plain rectangle.
    AjouteNouvRoundRectLimite(q, {0, 0, 10, 20}, 12, 5, coins2);
    AttendPoints(q.Contours()[0], {{10, 12}});
}

TEST(ClippedRectangle, VerticalSidesAreCutAtTheLimitAndCurvesAlongChords)
{
    TPolygon32 p;
    TCornersInd coins{Coin(ctRound, 5, 3), Coin(ctRound, 5, 3), {}, Coin(ctRound, 10, 4)};
    // Curve points slightly outside the band are kept: 1.851949 is 0.15 above the limit 2, and
    // 18.493959 is 0.49 below the limit 18, both under half a pixel. The outline then follows the
    // chord between such neighbours, as across the top from X = 0.38 to 9.62, while the straight
    // right side stops at exactly 18.
    AjouteNouvRoundRectLimite(p, {0, 0, 10, 20}, 2, 18, coins);
    AttendPoints(p.Contours()[0], {{0, 3},
                                   {0.380602, 1.851949},
                                   {9.619398, 1.851949},
                                   {10, 3},
                                   {10, 18}, // the right side leaves the band
                                   {2.181685, 18.493959},
                                   {0.990311, 17.735534},
                                   {0.250721, 16.890084},
                                   {0, 16}});
}

TEST(MirroredPolygon, AppendsOneMirroredContourPerContour)
{
    TPolygon32 p;
    p.Add(FixedPoint(1, 2));
    p.Add(FixedPoint(3, 4));
    p.NewLine();
    p.Add(FixedPoint(5, 6));
    // The axis is the vertical line X = 11.5, so X becomes 23 - X: 1 gives 22, 3 gives 20 and 5
    // gives 18. Y and the order of the points are kept, which reverses the direction of turn. The
    // originals stay in front of their mirrors.
    AjoutePolygoneSymY(p, 11.5f);
    ASSERT_EQ(p.NombreContours(), 4);
    AttendPoints(p.Contours()[0], {{1, 2}, {3, 4}});
    AttendPoints(p.Contours()[1], {{5, 6}});
    AttendPoints(p.Contours()[2], {{22, 2}, {20, 4}});
    AttendPoints(p.Contours()[3], {{18, 6}});
    const TPolygon32 copie = CopiePolygone(p);
    EXPECT_EQ(copie.Contours(), p.Contours());
}

TEST(CornerTable, DefaultsAndEntries)
{
    TTableArrondis t;
    // The sizes are passed by reference: zeros are replaced by the defaults 7 x 5, 7 x 5 and 5 x
    // 3, which the caller reads back.
    Real dxSo = 0, dySo = 0, dxCe = 0, dyCe = 0, dxCs = 0, dyCs = 0;
    InitialiseArrondis(t, dxSo, dySo, dxCe, dyCe, dxCs, dyCs);
    EXPECT_EQ((std::vector<Real>{dxSo, dySo, dxCe, dyCe, dxCs, dyCs}), (std::vector<Real>{7, 5, 7, 5, 5, 3}));

    // W = 15: telomere 7.5 x 5, centromere 7.5 x 6, constriction 5 x 3.75
    dxSo = 7.5, dySo = 5, dxCe = 7.5, dyCe = 6, dxCs = 5, dyCs = 3.75;
    InitialiseArrondis(t, dxSo, dySo, dxCe, dyCe, dxCs, dyCs);
    struct Attendu
    {
        TExtremite e;
        std::array<std::array<Real, 2>, 4> coins; // top-left, top-right, bottom-right, bottom-left
    };
    // Whole-arm entries combine the single ends: teBrasC has the top corners of teHaut and the
    // bottom ones of teSupCentro, and teBrasL the reverse. In one-sided entries a single
    // centromere corner is 2 x 7.5 = 15 wide, the full width W, and its neighbour is square.
    const std::vector<Attendu> attendus{
        {teHaut, {{{7.5, 5}, {7.5, 5}, {0, 0}, {0, 0}}}},
        {teBas, {{{0, 0}, {0, 0}, {7.5, 5}, {7.5, 5}}}},
        {teSupCentro, {{{0, 0}, {0, 0}, {7.5, 6}, {7.5, 6}}}},
        {teSupCentroDCG, {{{0, 0}, {0, 0}, {0, 0}, {15, 6}}}},
        {teSupCentroDCD, {{{0, 0}, {0, 0}, {15, 6}, {0, 0}}}},
        {teInfCentro, {{{7.5, 6}, {7.5, 6}, {0, 0}, {0, 0}}}},
        {teInfCentroDCG, {{{15, 6}, {0, 0}, {0, 0}, {0, 0}}}},
        {teInfCentroDCD, {{{0, 0}, {15, 6}, {0, 0}, {0, 0}}}},
        {teSupCS, {{{0, 0}, {0, 0}, {5, 3.75}, {5, 3.75}}}},
        {teInfCS, {{{5, 3.75}, {5, 3.75}, {0, 0}, {0, 0}}}},
        {teMilieu, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {teSat, {{{7.5, 5}, {7.5, 5}, {5, 3.75}, {5, 3.75}}}},
        {teBrasC, {{{7.5, 5}, {7.5, 5}, {7.5, 6}, {7.5, 6}}}},
        {teBrasL, {{{7.5, 6}, {7.5, 6}, {7.5, 5}, {7.5, 5}}}},
        {teBrasCG, {{{7.5, 5}, {7.5, 5}, {0, 0}, {15, 6}}}},
        {teBrasCD, {{{7.5, 5}, {7.5, 5}, {15, 6}, {0, 0}}}},
        {teBrasLG, {{{15, 6}, {0, 0}, {7.5, 5}, {7.5, 5}}}},
        {teBrasLD, {{{0, 0}, {15, 6}, {7.5, 5}, {7.5, 5}}}},
        {teStalk, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
    };
    // A value added to the enumeration without a row here makes the counts differ and stops the
    // test.
    ASSERT_EQ(attendus.size(), static_cast<std::size_t>(NombreExtremites));
    for (const Attendu &a : attendus)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t[a.e][k].DX, a.coins[k][0]) << "entry " << int(a.e) << " corner " << k;
            EXPECT_EQ(t[a.e][k].DY, a.coins[k][1]) << "entry " << int(a.e) << " corner " << k;
            // Square corners keep the round kind too: their zero sizes are what makes them square.
            EXPECT_EQ(t[a.e][k].Forme, ctRound);
            EXPECT_EQ(t[a.e][k].Indice, k);
        }
}

TEST(Ellipse, FilledOrWithAThickRing)
{
    constexpr TColor32 Rouge = 0xFFFF0000, Noir = 0xFF000000, Blanc = 0xFFFFFFFF;
    TBitmap32 b(40, 40);
    b.Clear();
    // The sizes are full widths, not radii: 20 x 10 reaches 10 pixels sideways and 5 up or down.
    // So (5, 20), 15 pixels out, and (20, 10), 10 pixels up, keep the white left by Clear.
    TraceEllipse(b, {20, 20}, 20, 10, 1, Rouge, Noir);
    EXPECT_EQ(b.Pixel(20, 20), Rouge);
    EXPECT_EQ(b.Pixel(13, 20), Rouge);
    EXPECT_EQ(b.Pixel(5, 20), Blanc);
    EXPECT_EQ(b.Pixel(20, 10), Blanc);

    b.Clear();
    // The radius is now 10: (11, 20) is 9 pixels from the centre, inside the ring, and (14, 20) is
    // 6 pixels away, inside the fill.
    TraceEllipse(b, {20, 20}, 20, 20, 3, Rouge, Noir);
    EXPECT_EQ(b.Pixel(11, 20), Noir); // the 3-pixel ring
    EXPECT_EQ(b.Pixel(14, 20), Rouge);
    EXPECT_EQ(b.Pixel(20, 20), Rouge);

    TEllipse e;
    e.RayonH = 10;
    e.RayonV = 6;
    // Setting the radii builds nothing; the contours appear once GetPolygone is called.
    EXPECT_TRUE(e.PolygoneVide());
    // Called before OnChange is attached, so this change is not counted below.
    e.SetEpaisseur(3);
    int changements = 0;
    e.OnChange = [&](TEllipse *) { ++changements; };
    ASSERT_EQ(e.GetPolygone().NombreContours(), 2);
    EXPECT_FALSE(e.PolygoneVide());
    // The second contour is the inner edge. It is copied into its own polygon because the bounding
    // box of the whole would be that of the outer edge.
    const TFloatRect dedans = [&] {
        TPolygon32 q;
        for (const TFixedPoint &pt : e.GetPolygone().Contours()[1])
            q.Add(pt);
        return q.BoundingRect();
    }();
    EXPECT_NEAR(dedans.Right, 8, 1e-4); // inner radii reduced by 2
    EXPECT_NEAR(dedans.Bottom, 4, 1e-2);
    e.SetEpaisseur(0); // ignored
    EXPECT_EQ(changements, 0);
    e.SetCentre({5, 5});
    EXPECT_EQ(changements, 1);
    // The next GetPolygone follows the move: centre 5 plus outer radius 10 gives 15.
    EXPECT_NEAR(e.GetPolygone().BoundingRect().Right, 15, 1e-4);
}

TEST(Clipboard, TakesACopyOfTheBitmap)
{
    // Width and height differ so that an exchange of the two would show in the size.
    TBitmap32 b(4, 3);
    b.Clear(0xFF00FF00);
    CopieBitmap32(b);
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
}
