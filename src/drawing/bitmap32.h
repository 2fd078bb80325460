#pragma once
// A 32-bit ARGB bitmap on a QImage. Every drawing goes through one QPainter, opened on the first drawing
// operation and closed when the pixels are read, so that drawing code could target another paint device.
#include "biology/enums.h"
#include "drawing/font.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace caryo {

// How a bitmap is drawn onto another: copied as is, or alpha-blended over it with the master alpha.
enum TDrawMode : std::uint8_t { dmOpaque, dmBlend };

class TBitmap32
{
public:
    TBitmap32() = default;
    TBitmap32(int Largeur, int Hauteur) { SetSize(Largeur, Hauteur); }
    ~TBitmap32();
    TBitmap32(const TBitmap32 &) = delete;
    TBitmap32 &operator=(const TBitmap32 &) = delete;

    void SetSize(int Largeur, int Hauteur); // new pixels are transparent black
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    void Assign(const TBitmap32 &Source); // pixels, font and draw settings

    void Clear(TColor32 Couleur = 0xFFFFFFFF);
    // Rectangles run from (X1, Y1) up to but excluding (X2, Y2). FillRect replaces the pixels; FillRectT
    // blends the colour over them.
    void FillRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    void FillRectT(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    void FrameRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    // Lines include both ends.
    void HorzLine(int X1, int Y, int X2, TColor32 Couleur);
    void VertLine(int X, int Y1, int Y2, TColor32 Couleur);
    void Line(int X1, int Y1, int X2, int Y2, TColor32 Couleur);

    TFonte Font;
    // Anti-aliased text in Font, its top-left corner at (X, Y).
    void Textout(int X, int Y, std::string_view Texte);
    QSizeF TextExtent(std::string_view Texte) const;
    float TextWidth(std::string_view Texte) const { return static_cast<float>(TextExtent(Texte).width()); }
    float TextHeight(std::string_view Texte) const { return static_cast<float>(TextExtent(Texte).height()); }

    // How this bitmap is drawn onto another.
    TDrawMode DrawMode = dmOpaque;
    std::uint8_t MasterAlpha = 255;
    // Draws Source with its top-left corner at (X, Y), or stretched into Destination, by Source's mode.
    void Draw(int X, int Y, const TBitmap32 &Source);
    void Draw(const QRectF &Destination, const TBitmap32 &Source);
    void DrawTo(TBitmap32 &Cible, int X, int Y) const { Cible.Draw(X, Y, *this); }
    // Paints the bitmap, by its mode, onto any painter.
    void DrawOn(QPainter &Peintre, const QRectF &Destination) const;

    // Update bracket: OnChange fires once when the outermost bracket closes, or at Changed() outside one.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Changed();
    std::function<void()> OnChange;

    TColor32 Pixel(int X, int Y) const; // 0 outside the bitmap
    const QImage &Image() const;        // the pixels, every pending drawing done
    QImage VersImage() const { return Image().convertToFormat(QImage::Format_ARGB32); }
    // The painter drawing into the bitmap; null for an empty bitmap.
    QPainter *Peintre();
    bool SaveToFile(const std::string &NomFichier, int Qualite = -1) const; // PNG or JPEG by extension

private:
    void TerminePeinture() const;

    mutable std::unique_ptr<QPainter> peintre_;
    QImage image_;
    int updateCount_ = 0;
};

QColor VersQColor(TColor32 Couleur);
TColor32 DeQRgb(QRgb Rgb);

} // namespace caryo
