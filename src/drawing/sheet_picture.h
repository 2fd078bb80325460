#pragma once
// ImageFeuille: the picture of a sheet as paintings laid in order on a white page, to be painted onto any
// canvas: the screen's bitmap, a bitmap at a scale, an SVG or a PDF page. Every output of a sheet (copy,
// saved picture, print, command line) paints this one picture. It refers to the drawables it paints and
// must not outlive them.
#include "drawing/canvas.h"
#include "drawing/font.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

namespace caryo {

class TBitmap32;
class TObjKyx;

class ImageFeuille
{
public:
    using Peinture = std::function<void(TToile &)>;

    // A page of Largeur × Hauteur pixels; its paintings start with Fonte as the canvas's font.
    ImageFeuille(int Largeur, int Hauteur, const TFonte &Fonte = {});
    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }

    // A painting over the whole page.
    void Ajoute(Peinture P);
    // A painting standing in its own frame, as a drawing on a sheet does: the frame is white, the
    // painting's origin is the frame's top-left corner, and where there are pixels it is cut to the frame.
    void AjouteDansCadre(const QRect &Cadre, Peinture P, const TFonte &Fonte = {});
    // A drawable in its frame, painted as its layer on a sheet paints it (its size evaluated, its own
    // offset cleared).
    void AjouteDessin(TObjKyx &Objet, const QRect &Cadre, const TFonte &Fonte = {});
    // A bitmap laid over the page at Point, its transparent pixels letting the page show (what only pixels
    // hold: a background painted by other means).
    void AjouteBitmap(const TBitmap32 &Bitmap, QPoint Point);

    // The white page, then every painting in order.
    void Peint(TToile &Toile) const;

private:
    struct Partie
    {
        QRect Cadre; // null: the whole page, nothing cut
        TFonte Fonte;
        Peinture P;
    };
    int largeur_, hauteur_;
    TFonte fonte_;
    std::vector<Partie> parties_;
};

} // namespace caryo
