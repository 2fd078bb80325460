/*
 * Keeps a premultiplied ARGB image and the one painter that draws into it. Peintre opens the
 * painter on demand and keeps it for later drawing; reading the pixels through Image closes it
 * first, so that pending work reaches the image. Replacing the image also requires closing the
 * painter beforehand, because it refers to the image it was opened on.
 */
#include "drawing/bitmap32.h"

#include <QPaintEngine>
#include <QString>
#include <algorithm>

namespace caryo {

TBitmap32::~TBitmap32()
{
    // Members are destroyed in reverse order of declaration, image_ before peintre_, so the
    // painter has to be ended here while its image still exists.
    TerminePeinture();
}

// Const because reading pixels calls it. The next Peintre call opens a fresh painter, so a
// transform, clip or pen set before a read is lost.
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
    // An unchanged size keeps the pixels: this is no way to clear the bitmap.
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
    // copy() makes a deep copy, so later drawing in one bitmap leaves the other alone.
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
    if (peintre_) {
        // A painting is under way, and may have moved or cut the canvas: the canvas it sees is cleared.
        peintre_->save();
        // Source mode replaces the pixels, alpha included; blending would let the old drawing show
        // through a translucent colour.
        peintre_->setCompositionMode(QPainter::CompositionMode_Source);
        peintre_->fillRect(QRect(0, 0, Width(), Height()), VersQColor(Couleur));
        peintre_->restore();
    } else {
        image_.fill(VersQColor(Couleur));
    }
    Changed();
}

void TBitmap32::DrawOn(QPainter &Peintre, const QRectF &Destination) const
{
    if (image_.isNull())
        return;
    Peintre.save();
    if (DrawMode == dmOpaque) {
        // Copying pixels means something only where there are pixels; elsewhere the bitmap is laid over.
        if (Peintre.paintEngine() && Peintre.paintEngine()->hasFeature(QPaintEngine::PorterDuff))
            Peintre.setCompositionMode(QPainter::CompositionMode_Source);
    } else {
        Peintre.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Peintre.setOpacity(MasterAlpha / 255.0);
    }
    const QRectF source(0, 0, Width(), Height());
    // At equal sizes the image is placed by its corner alone, with no source rectangle to scale.
    if (Destination.size() == source.size())
        Peintre.drawImage(Destination.topLeft(), Image());
    else
        Peintre.drawImage(Destination, Image(), source);
    Peintre.restore();
}

TColor32 TBitmap32::Pixel(int X, int Y) const
{
    const QImage &image = Image();
    if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height())
        return 0;
    // Stored colours are multiplied by their alpha: half-transparent red is held as 0x80800000 and
    // comes back as 0x80FF0000.
    return DeQRgb(qUnpremultiply(image.pixel(X, Y)));
}

bool TBitmap32::SaveToFile(const std::string &NomFichier, int Qualite) const
{
    return VersImage().save(QString::fromStdString(NomFichier), nullptr, Qualite);
}

} // namespace caryo
