#pragma once
// TToile: what the drawables paint on. Every drawing goes through a QPainter, so one painting serves any
// paint device: the 32-bit bitmap of the screen (TBitmap32), a bitmap at another scale, an SVG or a PDF
// page (TToilePeintre). Coordinates are pixels of the picture whatever the device.
#include "biology/enums.h"
#include "drawing/font.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <string_view>

namespace caryo {

class TBitmap32;

// How shapes meet the device's pixels. Pixels: the device's pixels are the picture's, shapes are filled by
// pixel centres and outlined one pixel wide without anti-aliasing (the screen's bitmaps). Lisse: the
// device has other pixels or none (a bitmap at another scale, SVG, PDF): shapes are anti-aliased and an
// outline is a one-unit band over the pixels the Pixels rendering blackens, so both show the same picture.
enum class TRendu : std::uint8_t { Pixels, Lisse };

QColor VersQColor(TColor32 Couleur);
TColor32 DeQRgb(QRgb Rgb);

class TToile
{
public:
    virtual ~TToile() = default;
    TToile(const TToile &) = delete;
    TToile &operator=(const TToile &) = delete;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The painter drawing on the device; null when there is nothing to draw on.
    virtual QPainter *Peintre() = 0;
    TRendu Rendu() const { return rendu_; }

    // The whole canvas filled with Couleur.
    virtual void Clear(TColor32 Couleur = 0xFFFFFFFF);
    // Rectangles run from (X1, Y1) up to but excluding (X2, Y2). FillRect replaces what lies there (on a
    // device without pixels it paints over it); FillRectT blends the colour over it.
    void FillRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    void FillRectT(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    void FrameRect(int X1, int Y1, int X2, int Y2, TColor32 Couleur);
    // Lines include both ends.
    void HorzLine(int X1, int Y, int X2, TColor32 Couleur);
    void VertLine(int X, int Y1, int Y2, TColor32 Couleur);
    void Line(int X1, int Y1, int X2, int Y2, TColor32 Couleur);

    TFonte Font;
    // Anti-aliased text in Font, its top-left corner at (X, Y); it stays text on a vector device.
    void Textout(int X, int Y, std::string_view Texte);
    QSizeF TextExtent(std::string_view Texte) const;
    float TextWidth(std::string_view Texte) const { return static_cast<float>(TextExtent(Texte).width()); }
    float TextHeight(std::string_view Texte) const { return static_cast<float>(TextExtent(Texte).height()); }

    // Draws a bitmap with its top-left corner at (X, Y), or stretched into Destination, by its draw mode.
    void Draw(int X, int Y, const TBitmap32 &Source);
    void Draw(const QRectF &Destination, const TBitmap32 &Source);
    // The part Source of a picture stretched smoothly into Destination; a vector device embeds that part
    // alone, at twice the resolution it is shown at (never more than the picture has).
    void DrawImage(const QRectF &Destination, const QImage &Image, const QRectF &Source);

    // Update bracket: OnChange fires once when the outermost bracket closes, or at Changed() outside one.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Changed();
    std::function<void()> OnChange;

protected:
    explicit TToile(TRendu Rendu = TRendu::Pixels) : rendu_(Rendu) {}

private:
    TRendu rendu_;
    int updateCount_ = 0;
};

// A canvas on a painter that someone else opened on any device (an SVG generator, a PDF writer, a bitmap
// at a scale), Largeur × Hauteur pixels of the picture.
class TToilePeintre : public TToile
{
public:
    TToilePeintre(QPainter &Peintre, int Largeur, int Hauteur, TRendu Rendu = TRendu::Lisse);
    int Width() const override { return largeur_; }
    int Height() const override { return hauteur_; }
    QPainter *Peintre() override { return &peintre_; }

private:
    QPainter &peintre_;
    int largeur_, hauteur_;
};

} // namespace caryo
