/*
 * Checks three levels that build on each other: an image with stacked layers, a drawable that
 * announces its changes, and a wrapper that shows a drawable on an image through a bitmap layer
 * carried by a frame layer. A small fake drawable supplies the size and the paint, and counts its
 * paints so a repaint can be seen. Changes travel by callbacks: closing an update bracket on the
 * drawable makes the wrapper paint it again, and moving the frame takes the bitmap layer along.
 */
#include "biology/chromosome.h"
#include "drawing/bitmap32.h"
#include "drawing/drawable.h"
#include "drawing/independent_drawing.h"
#include "drawing/layers.h"

#include <gtest/gtest.h>

using namespace caryo;

namespace {
// Alpha comes first, so both colours are opaque and a painted pixel can be compared for equality.
constexpr TColor32 Blanc = 0xFFFFFFFF;
constexpr TColor32 Rouge = 0xFFFF0000;

// A drawable of a fixed size that paints one red rectangle and counts its paints.
class Rectangle : public TObjKyx
{
public:
    // Fractional on purpose: 20.4 rounds down and 10.6 rounds up, so the wrapper's bitmap of 23 by
    // 14 shows rounding rather than truncation.
    Real Lg = 20.4, Ht = 10.6;
    int Peintures = 0;
    void Dessines(TToile &b, TFloatPoint p) override
    {
        ++Peintures;
        b.FillRect(rnd(p.X), rnd(p.Y), rnd(p.X + Lg), rnd(p.Y + Ht), Rouge);
    }
    void EvalueFixeTaille(Real &Larg, Real &Haut) override
    {
        Larg = Lg;
        Haut = Ht;
        // The size is stored in the inherited fields as well as returned, narrowed to float.
        FLargeur = static_cast<float>(Lg);
        FHauteur = static_cast<float>(Ht);
    }
};
} // namespace

TEST(LayeredImage, ZOrderHitTestingAndRemoval)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(100, 50);
    image.Bitmap.Clear();
    int changements = 0;
    // Hooked after the background is sized and cleared, so the count holds only what the layers
    // cause.
    image.OnChange = [&] { ++changements; };
    auto *a = image.AddLayer<TBitmapLayer>();
    auto *b = image.AddLayer<TBitmapLayer>();
    a->SetLocation({0, 0, 30, 30});
    // The two overlap from x = 20 to 30: 25 lies in both, 5 only in the first, 70 in neither.
    b->SetLocation({20, 0, 50, 30});
    EXPECT_GT(changements, 0);
    EXPECT_EQ(image.LayerAt(25, 10), b); // topmost wins
    EXPECT_EQ(image.LayerAt(5, 10), a);
    EXPECT_EQ(image.LayerAt(70, 10), nullptr);
    a->BringToFront();
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(image.LayerAt(25, 10), a);
    // x = 40 lies in this layer alone, so once it is hidden the hit test finds nothing.
    b->SetVisible(false);
    EXPECT_EQ(image.LayerAt(40, 10), nullptr);
    bool detruit = false;
    b->OnDestroy = [&](TCustomLayer *) { detruit = true; };
    // The image owns its layers: b dangles from here on, and only the flag and the count are read.
    image.DeleteLayer(b);
    EXPECT_TRUE(detruit);
    EXPECT_EQ(image.LayerCount(), 1);
}

// Drawing on the background changes the image as a layer would: whoever shows it learns of it, once per
// update bracket.
TEST(LayeredImage, DrawingOnTheBackgroundIsAChange)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(40, 20);
    int changements = 0;
    image.OnChange = [&] { ++changements; };
    image.Bitmap.FillRect(0, 0, 10, 10, 0xFF000000);
    EXPECT_EQ(changements, 1);
    image.Bitmap.BeginUpdate();
    image.Bitmap.Clear(0xFFFFFFFF);
    image.Bitmap.FillRect(0, 0, 10, 10, 0xFF000000);
    EXPECT_EQ(changements, 1);
    image.Bitmap.EndUpdate();
    EXPECT_EQ(changements, 2);
}

TEST(LayeredImage, FrameCarriesItsChildAndTakesTheMouseOnlyWithHandles)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(100, 100);
    auto *calque = image.AddLayer<TBitmapLayer>();
    auto *cadre = image.AddLayer<TRubberbandLayer>();
    cadre->SetChildLayer(calque);
    cadre->SetLocation({10, 10, 40, 30});
    EXPECT_EQ(calque->Location(), (TFloatRect{10, 10, 40, 30}));
    EXPECT_EQ(image.LayerAt(20, 20), calque); // the frame has no handle yet
    cadre->SetHandles(rhCenter);
    EXPECT_EQ(image.LayerAt(20, 20), cadre);
    int deplacements = 0;
    cadre->OnUserChange = [&](TRubberbandLayer *) { ++deplacements; };
    // The child moves by the same offset: 10 + 5.5 = 15.5 and 40 + 5.5 = 45.5 across, 10 - 2 = 8
    // and 30 - 2 = 28 down.
    image.MoveLayer(cadre, 5.5f, -2);
    EXPECT_EQ(deplacements, 1);
    EXPECT_EQ(calque->Location(), (TFloatRect{15.5f, 8, 45.5f, 28}));
    cadre->SetHandles(rhCenter | rhCorners);
    EXPECT_EQ(cadre->HandleAt(45.5f, 28), rhCorners);
    EXPECT_EQ(cadre->HandleAt(30, 20), rhCenter);
    image.DeleteLayer(calque); // the frame forgets its child
    EXPECT_EQ(cadre->ChildLayer(), nullptr);
    // No expectation follows: the move only has to get through without touching the deleted child.
    image.MoveLayer(cadre, 1, 1);
}

TEST(LayeredImage, RendersBackgroundAndLayersBlended)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(20, 10);
    image.Bitmap.Clear(0xFF0000FF);
    auto *calque = image.AddLayer<TBitmapLayer>();
    calque->Bitmap.SetSize(5, 5);
    calque->Bitmap.Clear(Rouge);
    calque->Bitmap.DrawMode = dmBlend;
    // Five units each way for a 5 by 5 bitmap, so no scaling: columns 2 to 6 are red and column 7
    // is background again.
    calque->SetLocation({2.0f, 3.0f, 7.0f, 8.0f});
    const QImage rendu = image.Render().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(rendu.size(), QSize(20, 10));
    EXPECT_EQ(rendu.pixel(2, 3), Rouge);
    EXPECT_EQ(rendu.pixel(6, 7), Rouge);
    EXPECT_EQ(rendu.pixel(7, 7), 0xFF0000FFu);
    image.SetScale(2);
    EXPECT_EQ(image.Render().size(), QSize(40, 20));
}

TEST(Drawable, UpdateBracketFiresOnEveryEndUpdate)
{
    Rectangle r;
    EXPECT_EQ(r.FonteTitre.Nom, "Arial");
    EXPECT_EQ(r.FonteTitre.Taille, 10);
    EXPECT_EQ(r.FonteMini.Taille, 6);
    int n = 0;
    r.EndUpdate(); // nobody listens: only clears the flag
    r.SetOnChange([&](TObjKyx *s) {
        EXPECT_EQ(s, &r);
        ++n;
    });
    // Updating is a plain flag: the first EndUpdate closes both calls, and the second still
    // notifies with no bracket open.
    r.BeginUpdate();
    r.BeginUpdate();
    EXPECT_TRUE(r.Updating);
    r.EndUpdate(); // no nesting counter
    EXPECT_FALSE(r.Updating);
    EXPECT_EQ(n, 1);
    r.EndUpdate();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(r.Copie(), nullptr);
}

TEST(Drawable, LeavesTheDataListsWhenDestroyed)
{
    TStructureChromosome structure;
    {
        Rectangle r;
        r.InscritDans(structure.ListeSchemas);
        // Registering twice leaves one entry, which the drawable's destructor removes at the end
        // of the scope. The structure is declared outside because it must outlive the drawable.
        r.InscritDans(structure.ListeSchemas);
        ASSERT_EQ(structure.ListeSchemas.size(), 1u);
    }
    EXPECT_TRUE(structure.ListeSchemas.empty());
}

TEST(DessinIndep, PaintsKeepsItsCornerAndComesBackFromNegativePositions)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(200, 200);
    Rectangle r;
    r.Nom = "1";
    r.Sorte = sdSchChromosome;
    // Declared after the object and the image, so it is destroyed before both and can still detach
    // from them.
    TDessinIndep d(&r, &image);
    EXPECT_EQ(image.LayerCount(), 2);
    EXPECT_EQ(d.Cadre->ChildLayer(), d.Layer);
    EXPECT_FALSE(d.Mobile());
    EXPECT_EQ(d.Cadre->Handles(), 0);
    EXPECT_EQ(d.Nom, "1");
    EXPECT_EQ(d.Sorte, sdSchChromosome);

    // The first paint gives the frame its centre handle, and with it the mouse. The frame takes
    // the object's exact size, the bitmap the rounded one.
    d.Dessine();
    EXPECT_TRUE(d.Mobile());
    EXPECT_EQ(d.Cadre->Handles(), rhCenter);
    EXPECT_EQ(d.Cadre->Location(), (TFloatRect{0, 0, 20.4f, 10.6f}));
    EXPECT_EQ(d.Bitmap->Width(), 23); // rounded size + 3
    EXPECT_EQ(d.Bitmap->Height(), 14);
    EXPECT_EQ(d.Bitmap->Pixel(0, 0), Rouge);
    EXPECT_EQ(d.Bitmap->Pixel(22, 13), Blanc);

    // Placing uses the bitmap's size, not the object's: 30 + 23 = 53 and 40 + 14 = 54.
    d.SetPosition({30, 40});
    EXPECT_EQ(d.Cadre->Location(), (TFloatRect{30, 40, 53, 54}));
    EXPECT_EQ(d.GetPosition(), (TFloatPoint{30, 40}));
    d.Dessine();
    EXPECT_EQ(d.GetPosition(), (TFloatPoint{30, 40}));
    // One negative coordinate is enough: the next paint resets both to 10, and the valid 40 is not
    // kept.
    d.SetPosition({-5, 40});
    d.Dessine();
    EXPECT_EQ(d.GetPosition(), (TFloatPoint{10, 10}));

    // a change of the object repaints the wrapper
    const int avant = r.Peintures;
    r.BeginUpdate();
    // Writing the field notifies nobody; the EndUpdate below triggers the single repaint, and the
    // new width is 30 + 3 = 33.
    r.Lg = 30;
    r.EndUpdate();
    EXPECT_EQ(r.Peintures, avant + 1);
    EXPECT_EQ(d.Bitmap->Width(), 33);

    d.SetSizable(true);
    EXPECT_EQ(d.Cadre->Handles(), rhCenter | rhCorners | rhFrame);
}

TEST(DessinIndep, MovingTheFrameBringsTheDrawingOnTop)
{
    TCustomImage32 image;
    image.Bitmap.SetSize(200, 200);
    Rectangle r1, r2;
    TDessinIndep d1(&r1, &image), d2(&r2, &image);
    d1.Dessine();
    d2.Dessine();
    EXPECT_EQ(d1.Layer->Index(), 0);
    // The first wrapper holds indices 0 and 1, the second 2 and 3. Moving the frame raises the
    // pair to 2 and 3, the drawing still just under its frame.
    image.MoveLayer(d1.Cadre, 3, 3);
    EXPECT_EQ(d1.Layer->Index(), 2);
    EXPECT_EQ(d1.Cadre->Index(), 3);
    EXPECT_EQ(d1.Layer->Location().Left, 3);
}

TEST(DessinIndep, DestroyingRemovesTheLayersAndUnhooksTheObject)
{
    TCustomImage32 image;
    Rectangle r;
    {
        TDessinIndep d(&r, &image);
        // A layer foreign to the wrapper: of the three, it alone must remain after the wrapper is
        // gone.
        image.AddLayer<TBitmapLayer>();
        EXPECT_EQ(image.LayerCount(), 3);
    }
    EXPECT_EQ(image.LayerCount(), 1);
    EXPECT_FALSE(r.OnChange());
    {
        TDessinIndep d(&r, &image);
        // The wrapper's pointer is reset when its layer goes, so its destructor has no layer left
        // to delete but must still unhook the object.
        image.ClearLayers(); // the sheet may clear its layers first
        EXPECT_EQ(d.Layer, nullptr);
    }
    EXPECT_FALSE(r.OnChange());
    // With both wrappers gone, a callback left behind would reach a destroyed one here.
    r.EndUpdate();
}
