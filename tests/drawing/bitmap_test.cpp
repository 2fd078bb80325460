/*
 * Checks the bitmap and polygon primitives by drawing on small bitmaps and reading single pixels
 * back. Colours are 32-bit values with alpha in the top byte, then red, green and blue. Polygon
 * points go through FixedPoint, which stores a coordinate as a multiple of 1/65536, and reach a
 * bitmap through Dessine. Each test builds its own bitmaps and polygons, so the tests can run in
 * any order.
 */
#include "drawing/bitmap32.h"
#include "drawing/colours.h"
#include "drawing/polygon32.h"

#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>

using namespace caryo;

namespace {
constexpr TColor32 Rouge = 0xFFFF0000;
constexpr TColor32 Bleu = 0xFF0000FF;

// Gives the four corners in order around the square without repeating the first, so the left side,
// from the last corner back to the first, exists only if the drawing closes the contour.
TPolygon32 Carre(double x1, double y1, double x2, double y2)
{
    TPolygon32 p;
    p.Add(FixedPoint(x1, y1));
    p.Add(FixedPoint(x2, y1));
    p.Add(FixedPoint(x2, y2));
    p.Add(FixedPoint(x1, y2));
    return p;
}
} // namespace

TEST(Bitmap32, SizeClearAndRectangles)
{
    TBitmap32 b(10, 8);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Height(), 8);
    EXPECT_EQ(b.Pixel(0, 0), 0u); // new pixels are transparent
    b.Clear();
    EXPECT_EQ(b.Pixel(9, 7), Blanc);
    b.FillRect(2, 2, 5, 4, Rouge); // x 2..4, y 2..3
    EXPECT_EQ(b.Pixel(2, 2), Rouge);
    EXPECT_EQ(b.Pixel(4, 3), Rouge);
    EXPECT_EQ(b.Pixel(5, 3), Blanc);
    EXPECT_EQ(b.Pixel(4, 4), Blanc);
    // Right and bottom are exclusive here as in FillRect: 10 and 8 put the frame's last corner at
    // (9, 7).
    b.FrameRect(0, 0, 10, 8, Noir);
    EXPECT_EQ(b.Pixel(0, 0), Noir);
    EXPECT_EQ(b.Pixel(9, 7), Noir);
    EXPECT_EQ(b.Pixel(1, 1), Blanc);
    // Lines include both ends, unlike the rectangles: x runs from 1 to 3, and 4 stays white.
    b.HorzLine(1, 6, 3, Bleu);
    EXPECT_EQ(b.Pixel(1, 6), Bleu);
    EXPECT_EQ(b.Pixel(3, 6), Bleu);
    EXPECT_EQ(b.Pixel(4, 6), Blanc);
    b.VertLine(8, 1, 2, Bleu);
    EXPECT_EQ(b.Pixel(8, 2), Bleu);
    EXPECT_EQ(b.Pixel(8, 3), Blanc);
    // Reading outside the bitmap gives 0, the same value as a new transparent pixel.
    EXPECT_EQ(b.Pixel(-1, 0), 0u);
}

TEST(Bitmap32, FillRectReplacesAlphaWhileFillRectTBlends)
{
    TBitmap32 b(2, 1);
    b.Clear();
    b.FillRect(0, 0, 1, 1, 0x80FF0000);
    EXPECT_EQ(b.Pixel(0, 0) >> 24, 0x80u);
    b.FillRectT(1, 0, 2, 1, 0x80FF0000);
    const TColor32 p = b.Pixel(1, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    // Green tells the blend apart, since red is 255 in both colours: 255 * (1 - 128/255) = 127,
    // with a margin of 2 for rounding.
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 127, 2); // white half covered by red
}

TEST(Bitmap32, DrawOpaqueAndBlendedWithMasterAlpha)
{
    TBitmap32 fond(4, 4);
    fond.Clear(Blanc);
    TBitmap32 source(2, 2);
    source.Clear(Noir);
    fond.Draw(1, 1, source);
    EXPECT_EQ(fond.Pixel(1, 1), Noir);
    EXPECT_EQ(fond.Pixel(2, 2), Noir);
    EXPECT_EQ(fond.Pixel(3, 3), Blanc);

    fond.Clear(Blanc);
    // The mode and the master alpha belong to the source, not to the bitmap drawn on. Black at 128
    // over white leaves 127 in each channel.
    source.DrawMode = dmBlend;
    source.MasterAlpha = 128;
    fond.Draw(0, 0, source);
    EXPECT_NEAR(static_cast<int>(fond.Pixel(0, 0) & 0xFF), 127, 2);

    fond.Clear(Blanc);
    // MasterAlpha is still 128, so the full black expected below also shows that opaque drawing
    // ignores it.
    source.DrawMode = dmOpaque;
    fond.Draw(QRectF(0, 0, 4, 4), source); // stretched over the whole bitmap
    EXPECT_EQ(fond.Pixel(3, 3), Noir);
    EXPECT_EQ(fond.Pixel(0, 0), Noir);
}

TEST(Bitmap32, TextHasExtentsAndInk)
{
    TBitmap32 b(60, 20);
    b.Clear();
    const QSizeF taille = b.TextExtent("Xq28");
    EXPECT_GT(taille.width(), 15);
    EXPECT_GT(taille.height(), 10);
    EXPECT_DOUBLE_EQ(b.TextExtent("").width(), 0);
    b.Textout(2, 2, "XX");
    // Counts every pixel that is no longer white; the bounds stay loose because glyph shapes
    // depend on the fonts installed.
    int encre = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            encre += b.Pixel(x, y) != Blanc;
    EXPECT_GT(encre, 10);
    b.Font.Taille = 20;
    EXPECT_GT(b.TextExtent("Xq28").width(), taille.width());
}

TEST(Bitmap32, UpdateBracketSignalsOnce)
{
    TBitmap32 b(3, 3);
    int changements = 0;
    b.OnChange = [&] { ++changements; };
    b.BeginUpdate();
    b.Clear();
    b.FillRect(0, 0, 1, 1, Noir);
    EXPECT_EQ(changements, 0);
    // The two changes made inside the bracket come out as one signal here; the Clear after it
    // signals by itself, which brings the count to 2.
    b.EndUpdate();
    EXPECT_EQ(changements, 1);
    b.Clear();
    EXPECT_EQ(changements, 2);
}

TEST(Polygon32, KeepsFixedPointsAndContours)
{
    TPolygon32 p;
    // An empty polygon already holds one contour, so Add works without a NewLine first; Clear must
    // return to this same state.
    EXPECT_EQ(p.NombreContours(), 1);
    EXPECT_TRUE(p.SansPoint());
    p.Add(FixedPoint(1.5, 2.25));
    p.NewLine();
    p.Add(FixedPoint(-3, 4));
    ASSERT_EQ(p.NombreContours(), 2);
    // 1.5 * 65536 = 98304 and 2.25 * 65536 = 147456.
    EXPECT_EQ(p.Contours()[0][0], (TFixedPoint{98304, 147456}));
    p.Offset(1.0, 0.0);
    EXPECT_EQ(p.Contours()[1][0], (TFixedPoint{-2 * 65536, 4 * 65536}));
    // The box spans both contours after the shift: x goes from -2 to 2.5 and y from 2.25 to 4, y
    // growing downwards.
    const TFloatRect r = p.BoundingRect();
    EXPECT_FLOAT_EQ(r.Left, -2);
    EXPECT_FLOAT_EQ(r.Bottom, 4);
    p.Clear();
    EXPECT_EQ(p.NombreContours(), 1);
    EXPECT_TRUE(p.SansPoint());
}

TEST(Polygon32, FixedPointRoundsHalvesToEvenAndHoldsAbsurdValues)
{
    EXPECT_EQ(Fixed(1.5), 98304);
    EXPECT_EQ(Fixed(0.5 / 65536), 0); // half a unit goes to the even neighbour
    EXPECT_EQ(Fixed(1.5 / 65536), 2);
    EXPECT_EQ(rnd(2.5), 2);
    EXPECT_EQ(rnd(3.5), 4);
    EXPECT_EQ(rnd(-2.5), -2);
    // Converting an out-of-range or NaN floating value to an integer is undefined in C++, so these
    // values must be caught first: large ones stop at the limit of their sign, and NaN becomes 0.
    EXPECT_EQ(Fixed(1e12), static_cast<TFixed>(LimiteFixed));
    EXPECT_EQ(Fixed(-1e12), -static_cast<TFixed>(LimiteFixed));
    EXPECT_EQ(rnd(1e30), 2147483647);
    EXPECT_EQ(rnd(std::nan("")), 0);
    EXPECT_EQ(Fixed(std::nan("")), 0);
}

TEST(Polygon32, FillsEvenOddAndOutlinesWithoutAntialiasing)
{
    TBitmap32 b(20, 20);
    b.Clear();
    TPolygon32 p = Carre(2, 2, 18, 18);
    // Starts a second contour; without it the inner corners would extend the outer square and
    // leave no hole.
    p.NewLine();
    const TPolygon32 dedans = Carre(6, 6, 14, 14);
    for (const TFixedPoint &q : dedans.Contours()[0])
        p.Add(q);
    p.Dessine(b, Rouge, Noir);
    EXPECT_EQ(b.Pixel(4, 10), Rouge);  // between the contours
    EXPECT_EQ(b.Pixel(10, 10), Blanc); // inside both: even-odd leaves it empty
    EXPECT_EQ(b.Pixel(1, 1), Blanc);
    // x = 2 is the side that closes the contour, which Carre leaves implicit.
    EXPECT_EQ(b.Pixel(2, 10), Noir); // the outline
    // no anti-aliasing: only the three colours
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const TColor32 c = b.Pixel(x, y);
            EXPECT_TRUE(c == Blanc || c == Noir || c == Rouge) << x << "," << y;
        }
}

TEST(Polygon32, DrawsThroughARotation)
{
    TBitmap32 b(20, 20);
    b.Clear();
    TPolygon32 p = Carre(2, 2, 8, 8);
    QTransform rotation;
    // QTransform applies the last call first: a point moves by (-10, -10), turns, then moves back.
    // So (5, 5) lands on (15, 15), and the square from 2 to 8 covers 12 to 18.
    rotation.translate(10, 10);
    rotation.rotate(180);
    rotation.translate(-10, -10);
    p.Dessine(b, Rouge, 0, &rotation);
    EXPECT_EQ(b.Pixel(15, 15), Rouge); // turned about (10, 10)
    EXPECT_EQ(b.Pixel(5, 5), Blanc);
}
