/*
 * Carries out the canvas operations on whatever QPainter the concrete canvas hands out, so that
 * the same calls serve bitmaps and vector devices. The painting operations ask Peintre() for the
 * painter, do nothing when it is null, and end in Changed(), which calls OnChange at once outside
 * an update bracket and holds it back inside one. Frames and level or upright lines are reduced to
 * filled rectangles. Where pixels and vector output need different handling, the code branches on
 * rendu_.
 */
#include "drawing/canvas.h"

#include "drawing/bitmap32.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

// Embedded pictures of a vector device carry this many of their pixels per pixel of the picture shown.
constexpr double ResolutionImagesIncluses = 2;

} // namespace

// The colour is read as Qt's QRgb, alpha in the highest byte; fromRgba keeps that alpha, which
// fromRgb would replace by full opacity.
QColor VersQColor(TColor32 Couleur)
{
    return QColor::fromRgba(Couleur);
}

TColor32 DeQRgb(QRgb Rgb)
{
    return static_cast<TColor32>(Rgb);
}

// ---- TToile

void TToile::Clear(TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->fillRect(QRect(0, 0, Width(), Height()), VersQColor(Couleur));
    p->restore();
    Changed();
}

void TToile::FillRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p || X2 <= X1 || Y2 <= Y1)
        return;
    // Replacing pixels means something only where there are pixels.
    const bool remplace = rendu_ == TRendu::Pixels;
    // In Source mode the colour's alpha is written as it stands, so a translucent fill leaves
    // translucent pixels instead of a blend. The mode is set back afterwards because later calls
    // share this painter.
    if (remplace)
        p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), VersQColor(Couleur));
    if (remplace)
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Changed();
}

void TToile::FillRectT(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p || X2 <= X1 || Y2 <= Y1)
        return;
    p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), VersQColor(Couleur));
    Changed();
}

void TToile::FrameRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    if (X2 <= X1 || Y2 <= Y1)
        return;
    // X2 and Y2 are excluded while lines include both ends, hence the -1: a frame from 0 to 10 has
    // its sides in columns 0 and 9.
    HorzLine(X1, Y1, X2 - 1, Couleur);
    HorzLine(X1, Y2 - 1, X2 - 1, Couleur);
    VertLine(X1, Y1, Y2 - 1, Couleur);
    VertLine(X2 - 1, Y1, Y2 - 1, Couleur);
}

void TToile::HorzLine(int X1, int Y, int X2, TColor32 Couleur)
{
    if (X2 < X1)
        std::swap(X1, X2);
    // One is added to each far end because the line includes it: from X1 = 3 to X2 = 7 the
    // rectangle is five pixels wide, and X1 = X2 still gives one pixel.
    FillRectT(X1, Y, X2 + 1, Y + 1, Couleur);
}

void TToile::VertLine(int X, int Y1, int Y2, TColor32 Couleur)
{
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    FillRectT(X, Y1, X + 1, Y2 + 1, Couleur);
}

void TToile::Line(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p)
        return;
    if (X1 == X2 || Y1 == Y2) {
        HorzLine(X1, Y1, X2, Couleur);
        VertLine(X1, Y1, Y2, Couleur);
        return;
    }
    if (rendu_ == TRendu::Pixels) {
        QPen stylo(VersQColor(Couleur));
        // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the painter's transform.
        stylo.setWidth(0);
        stylo.setCapStyle(Qt::SquareCap);
        p->setPen(stylo);
        p->drawLine(X1, Y1, X2, Y2);
    } else {
        // Through the pixel centres that the one-pixel line goes through.
        QPen stylo(VersQColor(Couleur), 1.0, Qt::SolidLine, Qt::SquareCap);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(stylo);
        p->drawLine(QPointF(X1 + 0.5, Y1 + 0.5), QPointF(X2 + 0.5, Y2 + 0.5));
        p->restore();
    }
    Changed();
}

void TToile::Textout(int X, int Y, std::string_view Texte)
{
    QPainter *p = Peintre();
    if (!p || Texte.empty())
        return;
    const QFont fonte = Font.VersQFont();
    p->setFont(fonte);
    p->setPen(VersQColor(Font.Couleur));
    const QFontMetricsF mesures(fonte);
    // drawText() takes the baseline, so the ascent is added to bring the top of the text to Y.
    p->drawText(QPointF(X, Y + mesures.ascent()),
                QString::fromUtf8(Texte.data(), static_cast<int>(Texte.size())));
    Changed();
}

QSizeF TToile::TextExtent(std::string_view Texte) const
{
    // Measuring needs no painter, so it works with nothing to draw on. The width is the advance,
    // where a following text would start, not the extent of the ink.
    const QFontMetricsF mesures(Font.VersQFont());
    const QString texte = QString::fromUtf8(Texte.data(), static_cast<int>(Texte.size()));
    return {mesures.horizontalAdvance(texte), mesures.height()};
}

void TToile::Draw(int X, int Y, const TBitmap32 &Source)
{
    Draw(QRectF(X, Y, Source.Width(), Source.Height()), Source);
}

void TToile::Draw(const QRectF &Destination, const TBitmap32 &Source)
{
    // A bitmap is not drawn onto itself, where it would be read while being written.
    if (static_cast<const TToile *>(&Source) == this || Source.Empty())
        return;
    QPainter *p = Peintre();
    if (!p)
        return;
    Source.DrawOn(*p, Destination);
    Changed();
}

void TToile::DrawImage(const QRectF &Destination, const QImage &Image, const QRectF &Source)
{
    QPainter *p = Peintre();
    if (!p || Image.isNull() || Destination.isEmpty() || Source.isEmpty())
        return;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (rendu_ == TRendu::Pixels || p->device()->devType() == QInternal::Image) {
        p->drawImage(Destination, Image, Source);
    } else {
        // A vector device would keep the whole picture (an SVG even shows it whole): only the part shown
        // goes in, scaled down to the resolution it needs.
        const QRect morceau = Source.toAlignedRect().intersected(Image.rect());
        // The size is capped by the pixels there are: a piece 1000 pixels wide shown 200 wide is
        // embedded 400 wide, while one of 300 pixels stays at 300.
        const QSize utile(
            std::min(morceau.width(),
                     static_cast<int>(std::ceil(Destination.width() * ResolutionImagesIncluses))),
            std::min(morceau.height(),
                     static_cast<int>(std::ceil(Destination.height() * ResolutionImagesIncluses))));
        const QImage incluse = Image.copy(morceau)
                                   .scaled(utile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB32);
        // The piece was widened to whole pixels and clipped to the picture, so its target moves
        // with it: with Source starting at 10.5, the piece at 10 and a scale of 2, it starts 1
        // unit left of Destination.
        const QRectF cible(
            Destination.left() + (morceau.left() - Source.left()) * Destination.width() / Source.width(),
            Destination.top() + (morceau.top() - Source.top()) * Destination.height() / Source.height(),
            morceau.width() * Destination.width() / Source.width(),
            morceau.height() * Destination.height() / Source.height());
        p->drawImage(cible, incluse);
    }
    p->restore();
    Changed();
}

void TToile::EndUpdate()
{
    // The count is tested before it is lowered, so an EndUpdate() without its BeginUpdate() cannot
    // take it below 0, where Changed() would stay silent.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TToile::Changed()
{
    if (updateCount_ == 0 && OnChange)
        OnChange();
}

// ---- TToilePeintre

TToilePeintre::TToilePeintre(QPainter &Peintre, int Largeur, int Hauteur, TRendu Rendu)
    : TToile(Rendu), peintre_(Peintre), largeur_(Largeur), hauteur_(Hauteur)
{
    // These hints are set on the caller's own painter and stay set when this canvas is gone.
    peintre_.setRenderHint(QPainter::Antialiasing, Rendu == TRendu::Lisse);
    peintre_.setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace caryo
