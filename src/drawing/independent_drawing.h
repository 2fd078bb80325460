#pragma once
// A drawable standing on a sheet: a bitmap layer holding its picture and, above it, the frame the user
// drags, whose child is the bitmap layer. The wrapper repaints whenever the drawable reports a change.
#include "drawing/drawable.h"
#include "drawing/layers.h"

#include <string>

namespace caryo {

class TDessinIndep
{
public:
    // Puts the two layers on the image and listens to the object; does not paint.
    TDessinIndep(TObjKyx *MonObjet, TCustomImage32 *AOwner);
    static std::unique_ptr<TDessinIndep> CreeSur(TObjKyx *MonObjet, TCustomImage32 *AOwner)
    {
        return std::make_unique<TDessinIndep>(MonObjet, AOwner);
    }
    // Removes the two layers (if the image still has them) and unhooks the object, which lives on.
    ~TDessinIndep();
    TDessinIndep(const TDessinIndep &) = delete;
    TDessinIndep &operator=(const TDessinIndep &) = delete;

    TBitmapLayer *Layer = nullptr;
    TRubberbandLayer *Cadre = nullptr;
    TBitmap32 *Bitmap = nullptr; // the bitmap of Layer
    TObjKyx *ObjetRep = nullptr;
    TSorteDessin Sorte = sdIndefini;
    TCustomImage32 *Support = nullptr;
    std::string Nom;
    QMenu *MenuPopup = nullptr;

    bool Mobile() const { return FMobile; }
    bool Sizable() const { return FSizable; }

    // (Re)paints the drawable into the layer, keeping the frame's top-left corner unless it went negative.
    void Dessine();
    void ObjetChange(TObjKyx *Sender);
    // The user moved the frame: the drawing and its frame come on top of every other drawing.
    void CadreDeplace(TRubberbandLayer *Sender);
    void SetPosition(TFloatPoint Point);
    TFloatPoint GetPosition() const;
    void SetSizable(bool Value);

private:
    void OublieLayer(TCustomLayer *Layer);

    bool FMobile = false;
    bool FSizable = false;
};

} // namespace caryo
