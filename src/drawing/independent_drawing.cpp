/*
 * Shows a drawable on an image through two layers, a bitmap and the draggable frame that carries
 * it. The constructor builds and links the layers and hooks the drawable's change event, which
 * leads to Dessine; a first call to Dessine gives the frame its size and the bitmap its picture.
 * The image may destroy the layers first, so their destruction notices clear the pointers, and the
 * methods that use a layer test it before.
 */
#include "drawing/independent_drawing.h"

#include "drawing/canvas.h"

namespace caryo {

TDessinIndep::TDessinIndep(TObjKyx *MonObjet, TCustomImage32 *AOwner)
{
    Support = AOwner;
    if (AOwner) {
        Layer = AOwner->AddLayer<TBitmapLayer>();
        Bitmap = &Layer->Bitmap;
        Bitmap->DrawMode = dmBlend;
        Cadre = AOwner->AddLayer<TRubberbandLayer>();
        Cadre->SetChildLayer(Layer);
        Layer->OnDestroy = [this](TCustomLayer *l) { OublieLayer(l); };
        Cadre->OnDestroy = [this](TCustomLayer *l) { OublieLayer(l); };
        Cadre->OnUserChange = [this](TRubberbandLayer *c) { CadreDeplace(c); };
        // Zoomed, the layer paints the drawable again at its scale, as Dessine paints it into the bitmap.
        Layer->Peinture = [this](TToile &Toile) {
            Toile.Clear(0xFFFFFFFF);
            if (Bitmap)
                Toile.Font = Bitmap->Font;
            if (ObjetRep) {
                ObjetRep->Position = {0, 0};
                ObjetRep->Dessines(Toile, {0, 0});
            }
        };
    }
    ObjetRep = MonObjet;
    if (MonObjet) {
        Nom = MonObjet->Nom;
        MonObjet->SetOnChange([this](TObjKyx *o) { ObjetChange(o); });
        MenuPopup = MonObjet->MenuPopup;
        Sorte = MonObjet->Sorte;
    }
    FMobile = false;
}

TDessinIndep::~TDessinIndep()
{
    if (Support) {
        // Going down, a deletion shifts the indices of layers already visited and none still to
        // come.
        for (int i = Support->LayerCount() - 1; i >= 0; --i) {
            TCustomLayer *l = Support->Layer(i);
            if (l && (l == Layer || l == Cadre)) {
                // Unhooked first: a notice sent during the deletion would run OublieLayer,
                // clearing the pointers this loop compares with and, in the end, Support itself.
                l->OnDestroy = nullptr;
                Support->DeleteLayer(i);
            }
        }
    }
    if (ObjetRep)
        ObjetRep->SetOnChange(nullptr);
}

void TDessinIndep::OublieLayer(TCustomLayer *L)
{
    if (L == Layer) {
        Layer = nullptr;
        Bitmap = nullptr;
    }
    if (L == Cadre)
        Cadre = nullptr;
    if (!Layer && !Cadre)
        Support = nullptr; // the image may be going away with its layers
}

void TDessinIndep::Dessine()
{
    if (!ObjetRep || !Layer || !Cadre)
        return;
    Real lg = 0, ht = 0;
    ObjetRep->EvalueFixeTaille(lg, ht);
    const TFloatRect &ancien = Cadre->Location();
    // One negative coordinate resets both: a frame at (-3, 40) goes to (10, 10), not to (10, 40).
    const float gauche = (ancien.Left < 0 || ancien.Top < 0) ? 10.0f : ancien.Left;
    const float haut = (ancien.Left < 0 || ancien.Top < 0) ? 10.0f : ancien.Top;
    Cadre->SetLocation({gauche, haut, gauche + static_cast<float>(lg), haut + static_cast<float>(ht)});
    ObjetRep->Position = {0, 0};
    Bitmap->BeginUpdate();
    Bitmap->SetSize(ObjetRep->GetLargeur() + 3, ObjetRep->GetHauteur() + 3);
    Bitmap->Clear(0xFFFFFFFF);
    ObjetRep->Dessines(*Bitmap, {0, 0});
    FMobile = true;
    // With FMobile just set, this leaves the centre handle alone: the frame can be dragged but not
    // stretched.
    SetSizable(false);
    Bitmap->EndUpdate();
    Layer->Changed();
}

void TDessinIndep::ObjetChange(TObjKyx *)
{
    Dessine();
}

void TDessinIndep::CadreDeplace(TRubberbandLayer *)
{
    if (Layer)
        Layer->BringToFront();
    if (Cadre)
        Cadre->BringToFront();
}

void TDessinIndep::SetPosition(TFloatPoint Point)
{
    if (!Cadre || !Bitmap)
        return;
    Cadre->SetLocation({Point.X, Point.Y, Point.X + Bitmap->Width(), Point.Y + Bitmap->Height()});
}

TFloatPoint TDessinIndep::GetPosition() const
{
    if (!Cadre)
        return {};
    return {Cadre->Location().Left, Cadre->Location().Top};
}

// Sizable implies mobile, and turning it off leaves FMobile set. Both flags are kept even when
// there is no frame to show them.
void TDessinIndep::SetSizable(bool Value)
{
    FSizable = Value;
    if (Value)
        FMobile = true;
    if (!Cadre)
        return;
    if (Value)
        Cadre->SetHandles(rhCenter | rhCorners | rhFrame);
    else if (FMobile)
        Cadre->SetHandles(rhCenter);
    else
        Cadre->SetHandles(0);
}

} // namespace caryo
