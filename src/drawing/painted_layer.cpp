/*
 * Runs the layer's painting callback at the image's current zoom, on a canvas of the background's
 * unzoomed size, then restores the painter.
 */
#include "drawing/painted_layer.h"

#include "drawing/canvas.h"

namespace caryo {

void TCalquePeint::Paint(QPainter &Peintre) const
{
    if (!Peinture || !Image())
        return;
    const float echelle = Image()->Scale();
    Peintre.save();
    Peintre.scale(echelle, echelle);
    TToilePeintre toile(Peintre, Image()->Bitmap.Width(), Image()->Bitmap.Height(), TRendu::Pixels);
    Peinture(toile);
    Peintre.restore();
}

} // namespace caryo
