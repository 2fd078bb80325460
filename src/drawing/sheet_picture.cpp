/*
 * Records paintings, each with a frame and a font, and replays them in order on a canvas. The
 * adding functions only store; nothing is drawn until Peint, which changes nothing in the list and
 * so can serve several canvases. A null frame marks a painting over the whole page.
 */
#include "drawing/sheet_picture.h"

#include "drawing/bitmap32.h"
#include "drawing/drawable.h"

#include <algorithm>

namespace caryo {

ImageFeuille::ImageFeuille(int Largeur, int Hauteur, const TFonte &Fonte)
    : largeur_(std::max(0, Largeur)), hauteur_(std::max(0, Hauteur)), fonte_(Fonte)
{
}

void ImageFeuille::Ajoute(Peinture P)
{
    parties_.push_back({QRect(), fonte_, std::move(P)});
}

void ImageFeuille::AjouteDansCadre(const QRect &Cadre, Peinture P, const TFonte &Fonte)
{
    // Peint reads a null frame as the whole page, so an empty one must not be stored.
    if (Cadre.isEmpty())
        return;
    parties_.push_back({Cadre, Fonte, std::move(P)});
}

void ImageFeuille::AjouteDessin(TObjKyx &Objet, const QRect &Cadre, const TFonte &Fonte)
{
    // The drawable is held by reference and evaluated at each painting, so changes made to it
    // before Peint count.
    AjouteDansCadre(
        Cadre,
        [&Objet](TToile &Toile) {
            Real largeur = 0, hauteur = 0;
            Objet.EvalueFixeTaille(largeur, hauteur);
            Objet.Position = {0, 0};
            Objet.Dessines(Toile, {0, 0});
        },
        Fonte);
}

void ImageFeuille::AjouteBitmap(const TBitmap32 &Bitmap, QPoint Point)
{
    if (Bitmap.Empty())
        return;
    Ajoute([&Bitmap, Point](TToile &Toile) {
        const QRectF tout(0, 0, Bitmap.Width(), Bitmap.Height());
        Toile.DrawImage(tout.translated(Point), Bitmap.Image(), tout);
    });
}

void ImageFeuille::Peint(TToile &Toile) const
{
    // Put back at the end, since each painting sets its own font.
    const TFonte fonteGardee = Toile.Font;
    Toile.BeginUpdate();
    Toile.Clear(0xFFFFFFFF);
    QPainter *peintre = Toile.Peintre();
    if (!peintre) {
        Toile.EndUpdate();
        return;
    }
    // Only pixels are cut: some vector devices know no clipping, and a drawing seldom leaves its frame.
    const bool couper = peintre->device()->devType() == QInternal::Image;
    for (const Partie &partie : parties_) {
        // Saved and restored around each painting, so that one's translation and clipping do not
        // reach the next.
        peintre->save();
        if (!partie.Cadre.isNull()) {
            peintre->translate(partie.Cadre.topLeft());
            if (couper)
                peintre->setClipRect(QRect(QPoint(0, 0), partie.Cadre.size()), Qt::IntersectClip);
            Toile.FillRect(0, 0, partie.Cadre.width(), partie.Cadre.height(), 0xFFFFFFFF);
        }
        Toile.Font = partie.Fonte;
        partie.P(Toile);
        peintre->restore();
    }
    Toile.Font = fonteGardee;
    Toile.EndUpdate();
}

} // namespace caryo
