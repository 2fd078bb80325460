#pragma once
// A 32-bit ARGB bitmap on a QImage, the canvas of the screen: every drawing goes through one QPainter,
// opened on the first drawing operation and closed when the pixels are read.
#include "drawing/canvas.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <memory>
#include <string>

namespace caryo {

// How a bitmap is drawn onto another: copied as is, or alpha-blended over it with the master alpha.
enum TDrawMode : std::uint8_t { dmOpaque, dmBlend };

class TBitmap32 : public TToile
{
public:
    TBitmap32() = default;
    TBitmap32(int Largeur, int Hauteur) { SetSize(Largeur, Hauteur); }
    ~TBitmap32() override;

    void SetSize(int Largeur, int Hauteur); // new pixels are transparent black
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    void Assign(const TBitmap32 &Source); // pixels, font and draw settings

    void Clear(TColor32 Couleur = 0xFFFFFFFF) override;

    // How this bitmap is drawn onto another.
    TDrawMode DrawMode = dmOpaque;
    std::uint8_t MasterAlpha = 255;
    void DrawTo(TToile &Cible, int X, int Y) const { Cible.Draw(X, Y, *this); }
    // Paints the bitmap, by its mode, onto any painter.
    void DrawOn(QPainter &Peintre, const QRectF &Destination) const;

    TColor32 Pixel(int X, int Y) const; // 0 outside the bitmap
    const QImage &Image() const;        // the pixels, every pending drawing done
    QImage VersImage() const { return Image().convertToFormat(QImage::Format_ARGB32); }
    // The painter drawing into the bitmap; null for an empty bitmap.
    QPainter *Peintre() override;
    bool SaveToFile(const std::string &NomFichier, int Qualite = -1) const; // PNG or JPEG by extension

private:
    void TerminePeinture() const;

    mutable std::unique_ptr<QPainter> peintre_;
    QImage image_;
};

} // namespace caryo
