#pragma once
// A layer that paints a picture over the drawings of a layered image and takes no mouse: what a sheet
// shows above its drawings (the frames of a checked exercise), painted by the same painting as its files.
#include "drawing/layers.h"

#include <functional>

namespace caryo {

class TToile;

class TCalquePeint : public TCustomLayer
{
public:
    explicit TCalquePeint(TCustomImage32 *Image) : TCustomLayer(Image) {}

    // Paints in the image's pixels; the zoom is applied around it.
    std::function<void(TToile &)> Peinture;

    bool HitTest(float, float) const override { return false; }
    void Paint(QPainter &Peintre) const override;
};

} // namespace caryo
