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
    trace_.reset();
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

bool TPolygon32::Atteint(const TContour &Contour, const QRectF &Visible)
{
    if (Visible.isNull())
        return true;
    const TFixed gauche = Fixed(Visible.left()), haut = Fixed(Visible.top());
    const TFixed droite = Fixed(Visible.right()), bas = Fixed(Visible.bottom());
    TFixed x1 = Contour.front().X, x2 = x1, y1 = Contour.front().Y, y2 = y1;
    for (const TFixedPoint &p : Contour) {
        x1 = std::min(x1, p.X);
        x2 = std::max(x2, p.X);
        y1 = std::min(y1, p.Y);
        y2 = std::max(y2, p.Y);
    }
    return x2 >= gauche && x1 <= droite && y2 >= haut && y1 <= bas;
}

std::vector<QPainterPath> TPolygon32::Chemins(const QRectF &Visible, bool ParContour) const
{
    std::vector<QPainterPath> chemins;
    for (const TContour &contour : contours_) {
        if (contour.empty() || !Atteint(contour, Visible))
            continue;
        if (chemins.empty() || ParContour) {
            chemins.emplace_back();
            chemins.back().setFillRule(Qt::OddEvenFill);
        }
        QPainterPath &chemin = chemins.back();
        chemin.moveTo(FixedToReal(contour.front().X), FixedToReal(contour.front().Y));
        for (std::size_t i = 1; i < contour.size(); ++i)
            chemin.lineTo(FixedToReal(contour[i].X), FixedToReal(contour[i].Y));
        if (Closed)
            chemin.closeSubpath();
    }
    return chemins;
}

const TPolygon32::Trace &TPolygon32::TraceComplet(bool ParContour) const
{
    if (!trace_ || trace_->ParContour != ParContour || trace_->Ferme != Closed) {
        const TFloatRect r = BoundingRect();
        trace_ = std::make_shared<const Trace>(
            Trace{ParContour, Closed, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)),
                  Chemins({}, ParContour)});
    }
    return *trace_;
}

QPainterPath TPolygon32::Chemin() const
{
    std::vector<QPainterPath> chemins = Chemins(QRectF(), false);
    return chemins.empty() ? QPainterPath() : chemins.front();
}

void TPolygon32::Dessine(QPainter &Peintre, TColor32 Remplissage, TColor32 Contour,
                         const QTransform *Transformation, TRendu Rendu, bool ParContour) const
{
    if (SansPoint())
        return;
    // On pixels, contours that fall wholly outside the device are left out (a contour cannot hold a point
    // outside its bounding box, even by the even-odd rule): a picture painted band by band meets most of
    // them outside each band, and the painter would still stroke them whole.
    QRectF visible;
    if (const QPaintDevice *device = Peintre.device(); device && device->devType() == QInternal::Image) {
        const QTransform vers =
            Transformation ? *Transformation * Peintre.combinedTransform() : Peintre.combinedTransform();
        if (vers.isInvertible())
            visible = vers.inverted()
                          .mapRect(QRectF(0, 0, device->width(), device->height()))
                          .adjusted(-2, -2, 2, 2);
    }
    // A polygon wholly visible paints the paths it keeps; one partly visible, only its contours that show.
    const Trace &complet = TraceComplet(ParContour);
    std::vector<QPainterPath> filtres;
    const bool entier = visible.isNull() || visible.contains(complet.Cadre);
    if (!entier)
        filtres = Chemins(visible, ParContour);
    const std::vector<QPainterPath> &chemins = entier ? complet.Chemins : filtres;
    if (chemins.empty())
        return;
    Peintre.save();
    Peintre.setRenderHint(QPainter::Antialiasing, Rendu == TRendu::Lisse);
    Peintre.setBrush((Remplissage >> 24) != 0 ? QBrush(VersQColor(Remplissage)) : QBrush(Qt::NoBrush));
    if ((Contour >> 24) == 0) {
        Peintre.setPen(Qt::NoPen);
    } else if (Rendu == TRendu::Lisse) {
        // The aliased one-pixel outline blackens the pixel that holds each point of the path: a band one
        // unit wide centred on the path covers it best for the limits between bands, which fall anywhere,
        // but halves it for the vertical sides, which stand on whole pixels, unless the drawing moves half a
        // unit right (the outline then hides the fill's moved edges). The move is taken on the picture,
        // before the polygon's own transformation.
        QTransform decale = Peintre.transform();
        decale.translate(0.5, 0);
        Peintre.setTransform(decale);
        Peintre.setPen(QPen(VersQColor(Contour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    } else {
        QPen stylo(VersQColor(Contour));
        stylo.setWidth(0); // one pixel whatever the transformation
        Peintre.setPen(stylo);
    }
    if (Transformation)
        Peintre.setTransform(*Transformation, true);
    // One brush and one pen for all the paths: a vector file keeps them in one group.
    for (const QPainterPath &chemin : chemins)
        Peintre.drawPath(chemin);
    Peintre.restore();
}

void TPolygon32::Dessine(TToile &Toile, TColor32 Remplissage, TColor32 Contour,
                         const QTransform *Transformation, bool ParContour) const
{
    if (QPainter *p = Toile.Peintre()) {
        Dessine(*p, Remplissage, Contour, Transformation, Toile.Rendu(), ParContour);
        Toile.Changed();
    }
}

} // namespace caryo
