#include "drawing/polygon32.h"

#include "drawing/canvas.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace caryo {

void TPolygon32::Clear()
{
    contours_.clear();
    NewLine();
}

void TPolygon32::Offset(TFixed DX, TFixed DY)
{
    for (TContour &contour : contours_)
        for (TFixedPoint &p : contour) {
            p.X += DX;
            p.Y += DY;
        }
}

bool TPolygon32::SansPoint() const
{
    return std::all_of(contours_.begin(), contours_.end(), [](const TContour &c) { return c.empty(); });
}

TFloatRect TPolygon32::BoundingRect() const
{
    TFixed x1 = std::numeric_limits<TFixed>::max(), y1 = x1;
    TFixed x2 = std::numeric_limits<TFixed>::min(), y2 = x2;
    bool vide = true;
    for (const TContour &contour : contours_)
        for (const TFixedPoint &p : contour) {
            vide = false;
            x1 = std::min(x1, p.X);
            y1 = std::min(y1, p.Y);
            x2 = std::max(x2, p.X);
            y2 = std::max(y2, p.Y);
        }
    if (vide)
        return {};
    return {static_cast<float>(FixedToReal(x1)), static_cast<float>(FixedToReal(y1)),
            static_cast<float>(FixedToReal(x2)), static_cast<float>(FixedToReal(y2))};
}

QPainterPath TPolygon32::Chemin(const QRectF &Visible) const
{
    QPainterPath chemin;
    chemin.setFillRule(Qt::OddEvenFill);
    const TFixed gauche = Fixed(Visible.left()), haut = Fixed(Visible.top());
    const TFixed droite = Fixed(Visible.right()), bas = Fixed(Visible.bottom());
    for (const TContour &contour : contours_) {
        if (contour.empty())
            continue;
        if (!Visible.isNull() && std::none_of(contour.begin(), contour.end(), [&](const TFixedPoint &p) {
                return p.X >= gauche && p.X <= droite && p.Y >= haut && p.Y <= bas;
            })) {
            // No point inside: the contour may still cross the rectangle, which its bounding box tells.
            TFixed x1 = contour.front().X, x2 = x1, y1 = contour.front().Y, y2 = y1;
            for (const TFixedPoint &p : contour) {
                x1 = std::min(x1, p.X);
                x2 = std::max(x2, p.X);
                y1 = std::min(y1, p.Y);
                y2 = std::max(y2, p.Y);
            }
            if (x2 < gauche || x1 > droite || y2 < haut || y1 > bas)
                continue;
        }
        chemin.moveTo(FixedToReal(contour.front().X), FixedToReal(contour.front().Y));
        for (std::size_t i = 1; i < contour.size(); ++i)
            chemin.lineTo(FixedToReal(contour[i].X), FixedToReal(contour[i].Y));
        if (Closed)
            chemin.closeSubpath();
    }
    return chemin;
}

void TPolygon32::Dessine(QPainter &Peintre, TColor32 Remplissage, TColor32 Contour,
                         const QTransform *Transformation, TRendu Rendu) const
{
    if (SansPoint())
        return;
    // On pixels, contours that fall wholly outside the device are left out (they cannot hold a point of
    // it, even by the even-odd rule): a picture painted band by band meets most of them outside each band,
    // and the painter would still stroke them whole.
    QRectF visible;
    if (const QPaintDevice *device = Peintre.device(); device && device->devType() == QInternal::Image) {
        const QTransform vers =
            Transformation ? *Transformation * Peintre.combinedTransform() : Peintre.combinedTransform();
        if (vers.isInvertible())
            visible = vers.inverted()
                          .mapRect(QRectF(0, 0, device->width(), device->height()))
                          .adjusted(-2, -2, 2, 2);
    }
    const QPainterPath chemin = Chemin(visible);
    if (chemin.isEmpty())
        return;
    const bool lisse = Rendu == TRendu::Lisse;
    Peintre.save();
    Peintre.setRenderHint(QPainter::Antialiasing, lisse);
    const QTransform base = Peintre.transform();
    if (Transformation)
        Peintre.setTransform(*Transformation, true);
    if ((Remplissage >> 24) != 0)
        Peintre.fillPath(chemin, VersQColor(Remplissage));
    if ((Contour >> 24) != 0) {
        if (lisse) {
            // An aliased one-pixel outline through y blackens the pixel row from y - 1/2 to y + 1/2 rounded
            // down: the band from y to y + 1 covers it. The shift is taken on the picture, before the
            // polygon's own transformation.
            QTransform decale = base;
            decale.translate(0.5, 0.5);
            Peintre.setTransform(Transformation ? *Transformation * decale : decale);
            Peintre.strokePath(chemin,
                               QPen(VersQColor(Contour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        } else {
            QPen stylo(VersQColor(Contour));
            stylo.setWidth(0); // one pixel whatever the transformation
            Peintre.strokePath(chemin, stylo);
        }
    }
    Peintre.restore();
}

void TPolygon32::Dessine(TToile &Toile, TColor32 Remplissage, TColor32 Contour,
                         const QTransform *Transformation) const
{
    if (QPainter *p = Toile.Peintre()) {
        Dessine(*p, Remplissage, Contour, Transformation, Toile.Rendu());
        Toile.Changed();
    }
}

} // namespace caryo
