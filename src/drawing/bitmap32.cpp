#include "drawing/bitmap32.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>

namespace caryo {

QColor VersQColor(TColor32 Couleur)
{
    return QColor::fromRgba(Couleur);
}

TColor32 DeQRgb(QRgb Rgb)
{
    return static_cast<TColor32>(Rgb);
}

TBitmap32::~TBitmap32()
{
    TerminePeinture();
}

void TBitmap32::TerminePeinture() const
{
    if (peintre_) {
        peintre_->end();
        peintre_.reset();
    }
}

QPainter *TBitmap32::Peintre()
{
    if (image_.isNull())
        return nullptr;
    if (!peintre_) {
        peintre_ = std::make_unique<QPainter>(&image_);
        peintre_->setRenderHint(QPainter::Antialiasing, false);
        peintre_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return peintre_.get();
}

const QImage &TBitmap32::Image() const
{
    TerminePeinture();
    return image_;
}

void TBitmap32::SetSize(int Largeur, int Hauteur)
{
    Largeur = std::max(0, Largeur);
    Hauteur = std::max(0, Hauteur);
    if (Largeur == Width() && Hauteur == Height())
        return;
    TerminePeinture();
    if (Largeur == 0 || Hauteur == 0) {
        image_ = QImage();
    } else {
        image_ = QImage(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
    }
    Changed();
}

void TBitmap32::Assign(const TBitmap32 &Source)
{
    if (&Source == this)
        return;
    TerminePeinture();
    image_ = Source.Image().copy();
    Font = Source.Font;
    DrawMode = Source.DrawMode;
    MasterAlpha = Source.MasterAlpha;
    Changed();
}

void TBitmap32::Clear(TColor32 Couleur)
{
    if (image_.isNull())
        return;
    TerminePeinture();
    image_.fill(VersQColor(Couleur));
    Changed();
}

void TBitmap32::FillRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p || X2 <= X1 || Y2 <= Y1)
        return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), VersQColor(Couleur));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Changed();
}

void TBitmap32::FillRectT(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p || X2 <= X1 || Y2 <= Y1)
        return;
    p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), VersQColor(Couleur));
    Changed();
}

void TBitmap32::FrameRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    if (X2 <= X1 || Y2 <= Y1)
        return;
    HorzLine(X1, Y1, X2 - 1, Couleur);
    HorzLine(X1, Y2 - 1, X2 - 1, Couleur);
    VertLine(X1, Y1, Y2 - 1, Couleur);
    VertLine(X2 - 1, Y1, Y2 - 1, Couleur);
}

void TBitmap32::HorzLine(int X1, int Y, int X2, TColor32 Couleur)
{
    if (X2 < X1)
        std::swap(X1, X2);
    FillRectT(X1, Y, X2 + 1, Y + 1, Couleur);
}

void TBitmap32::VertLine(int X, int Y1, int Y2, TColor32 Couleur)
{
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    FillRectT(X, Y1, X + 1, Y2 + 1, Couleur);
}

void TBitmap32::Line(int X1, int Y1, int X2, int Y2, TColor32 Couleur)
{
    QPainter *p = Peintre();
    if (!p)
        return;
    if (X1 == X2 || Y1 == Y2) {
        HorzLine(X1, Y1, X2, Couleur);
        VertLine(X1, Y1, Y2, Couleur);
        return;
    }
    QPen stylo(VersQColor(Couleur));
    stylo.setWidth(0);
    stylo.setCapStyle(Qt::SquareCap);
    p->setPen(stylo);
    p->drawLine(X1, Y1, X2, Y2);
    Changed();
}

void TBitmap32::Textout(int X, int Y, std::string_view Texte)
{
    QPainter *p = Peintre();
    if (!p || Texte.empty())
        return;
    const QFont fonte = Font.VersQFont();
    p->setFont(fonte);
    p->setPen(VersQColor(Font.Couleur));
    const QFontMetricsF mesures(fonte);
    p->drawText(QPointF(X, Y + mesures.ascent()),
                QString::fromUtf8(Texte.data(), static_cast<int>(Texte.size())));
    Changed();
}

QSizeF TBitmap32::TextExtent(std::string_view Texte) const
{
    const QFontMetricsF mesures(Font.VersQFont());
    const QString texte = QString::fromUtf8(Texte.data(), static_cast<int>(Texte.size()));
    return {mesures.horizontalAdvance(texte), mesures.height()};
}

void TBitmap32::DrawOn(QPainter &Peintre, const QRectF &Destination) const
{
    if (image_.isNull())
        return;
    Peintre.save();
    if (DrawMode == dmOpaque) {
        Peintre.setCompositionMode(QPainter::CompositionMode_Source);
    } else {
        Peintre.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Peintre.setOpacity(MasterAlpha / 255.0);
    }
    const QRectF source(0, 0, Width(), Height());
    if (Destination.size() == source.size())
        Peintre.drawImage(Destination.topLeft(), Image());
    else
        Peintre.drawImage(Destination, Image(), source);
    Peintre.restore();
}

void TBitmap32::Draw(int X, int Y, const TBitmap32 &Source)
{
    Draw(QRectF(X, Y, Source.Width(), Source.Height()), Source);
}

void TBitmap32::Draw(const QRectF &Destination, const TBitmap32 &Source)
{
    if (&Source == this || Source.Empty())
        return;
    QPainter *p = Peintre();
    if (!p)
        return;
    Source.DrawOn(*p, Destination);
    Changed();
}

void TBitmap32::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TBitmap32::Changed()
{
    if (updateCount_ == 0 && OnChange)
        OnChange();
}

TColor32 TBitmap32::Pixel(int X, int Y) const
{
    const QImage &image = Image();
    if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height())
        return 0;
    return DeQRgb(qUnpremultiply(image.pixel(X, Y)));
}

bool TBitmap32::SaveToFile(const std::string &NomFichier, int Qualite) const
{
    return VersImage().save(QString::fromStdString(NomFichier), nullptr, Qualite);
}

} // namespace caryo
