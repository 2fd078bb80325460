/*
 * Keeps a background bitmap and an ordered stack of layers over it, and paints them at a zoom. The
 * image owns its layers; list order is painting order, so the last one is on top and is the first
 * asked in a hit test. Changes to layers and bitmaps climb through Changed to the image's
 * OnChange, where a viewer can repaint. When a painting function is set, the background and bitmap
 * layers are drawn anew at the zoom instead of stretching pixels, and the result is kept until
 * scale, content or covered area no longer fits. Rubber band frames carry a child layer along with
 * them.
 */
#include "drawing/layers.h"

#include "drawing/canvas.h"

#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

// Beyond this many pixels a zoomed painting is not kept but painted again at each need.
constexpr qint64 PixelsGardesMax = 16 << 20;

QRect Arrondi(const QRectF &r)
{
    // Rounds the edges rather than the size, so rectangles sharing an edge still touch: from 0.4
    // to 10.6 gives 0 to 11, 11 wide, although the width alone would round to 10.
    const int gauche = static_cast<int>(std::lround(r.left())), haut = static_cast<int>(std::lround(r.top()));
    return {gauche, haut, static_cast<int>(std::lround(r.right())) - gauche,
            static_cast<int>(std::lround(r.bottom())) - haut};
}

// The painting of a Largeur × Hauteur picture, Echelle times its size, onto the part Zone of that scaled
// picture, with Peintre's origin at the zone's top-left corner.
void PeintALEchelle(QPainter &Peintre, const TPeinture &Peinture, int Largeur, int Hauteur, float Echelle,
                    const QRect &Zone)
{
    Peintre.save();
    // The translation comes before the scale, so it counts in pixels of the scaled picture, as
    // Zone does, while the painting function keeps its unscaled coordinates.
    Peintre.translate(-Zone.topLeft());
    Peintre.scale(Echelle, Echelle);
    TToilePeintre toile(Peintre, Largeur, Hauteur, TRendu::Lisse);
    Peinture(toile);
    Peintre.restore();
}

} // namespace

// ---- TCustomLayer

TCustomLayer::~TCustomLayer()
{
    // The derived parts are already destroyed here, so the handler may use the pointer only as a
    // TCustomLayer. During DeleteLayer the layer has also left the list, and Index gives -1.
    if (OnDestroy)
        OnDestroy(this);
}

int TCustomLayer::Index() const
{
    return image_ ? image_->IndexOf(this) : -1;
}

void TCustomLayer::BringToFront()
{
    if (image_)
        image_->SetLayerIndex(this, image_->LayerCount() - 1);
}

void TCustomLayer::SendToBack()
{
    if (image_)
        image_->SetLayerIndex(this, 0);
}

void TCustomLayer::SetVisible(bool Value)
{
    if (Value != visible_) {
        visible_ = Value;
        Changed();
    }
}

void TCustomLayer::Changed()
{
    if (image_)
        image_->Changed();
}

// ---- TPositionedLayer

void TPositionedLayer::SetLocation(const TFloatRect &Value)
{
    if (Value == location_)
        return;
    location_ = Value;
    Changed();
}

TFloatRect TPositionedLayer::LocationInImage() const
{
    // Only a Scaled layer follows the zoom: a Left of 10 at scale 2 lands on pixel 20, while an
    // unscaled layer stays at 10.
    const float s = (Scaled && Image()) ? Image()->Scale() : 1.0f;
    return {location_.Left * s, location_.Top * s, location_.Right * s, location_.Bottom * s};
}

bool TPositionedLayer::HitTest(float X, float Y) const
{
    const TFloatRect r = LocationInImage();
    // Right and bottom edges are excluded, so two layers side by side never both claim their
    // common edge.
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

// ---- TBitmapLayer

TBitmapLayer::TBitmapLayer(TCustomImage32 *Image) : TPositionedLayer(Image)
{
    Bitmap.OnChange = [this] {
        // The kept zoomed painting shows the old content, so it is dropped before listeners hear
        // of the change and perhaps repaint at once.
        zoomee_ = QImage();
        Changed();
    };
}

void TBitmapLayer::Paint(QPainter &Peintre) const
{
    const TFloatRect r = LocationInImage();
    const float s = (Scaled && Image()) ? Image()->Scale() : 1.0f;
    if (Peinture && s != 1 && !Stretch && !Bitmap.Empty()) {
        // Painted again at the zoom, on whole pixels: the drawing stays sharp.
        const QRect place = Arrondi(QRectF(r.Left, r.Top, Bitmap.Width() * static_cast<qreal>(s),
                                           Bitmap.Height() * static_cast<qreal>(s)));
        // A tiny bitmap at a low zoom can round to nothing: 1 pixel at 0.3, placed at 0, has width
        // 0.
        if (place.isEmpty())
            return;
        Peintre.save();
        Peintre.setOpacity(Bitmap.MasterAlpha / 255.0);
        // The limit is 16,777,216 pixels, or 64 MiB at four bytes each; 5000 by 4000 exceeds it
        // and is painted directly. The 64-bit product cannot overflow as an int one could.
        if (static_cast<qint64>(place.width()) * place.height() > PixelsGardesMax) {
            Peintre.setClipRect(place, Qt::IntersectClip);
            Peintre.translate(place.topLeft());
            PeintALEchelle(Peintre, Peinture, Bitmap.Width(), Bitmap.Height(), s,
                           QRect(QPoint(), place.size()));
        } else {
            // Position is not part of the test, so moving the layer reuses the painting unless
            // rounding changes its size by a pixel.
            if (zoomee_.isNull() || echelleZoomee_ != s || zoomee_.size() != place.size()) {
                zoomee_ = QImage(place.size(), QImage::Format_ARGB32_Premultiplied);
                zoomee_.fill(Qt::transparent);
                QPainter peintre(&zoomee_);
                PeintALEchelle(peintre, Peinture, Bitmap.Width(), Bitmap.Height(), s,
                               QRect(QPoint(), place.size()));
                echelleZoomee_ = s;
            }
            Peintre.drawImage(place.topLeft(), zoomee_);
        }
        Peintre.restore();
        return;
    }
    // A stretched bitmap fills the layer's rectangle; otherwise only the rectangle's top-left
    // corner counts and the bitmap gives the size.
    if (Stretch)
        Bitmap.DrawOn(Peintre, QRectF(r.Left, r.Top, r.Largeur(), r.Hauteur()));
    else
        Bitmap.DrawOn(Peintre, QRectF(r.Left, r.Top, Bitmap.Width() * s, Bitmap.Height() * s));
}

// ---- TRubberbandLayer

void TRubberbandLayer::SetChildLayer(TPositionedLayer *Value)
{
    // The child is not owned; it takes the frame's rectangle at once, and null detaches it.
    // DeleteLayer clears this pointer when the child goes.
    child_ = Value;
    if (child_)
        child_->SetLocation(Location());
}

void TRubberbandLayer::SetHandles(TRBHandles Value)
{
    if (Value != handles_) {
        handles_ = Value;
        Changed();
    }
}

void TRubberbandLayer::SetLocation(const TFloatRect &Value)
{
    TPositionedLayer::SetLocation(Value);
    // Runs even when the frame's own rectangle is unchanged, which brings back a child that was
    // moved separately.
    if (child_)
        child_->SetLocation(Value);
}

void TRubberbandLayer::UserMoveBy(float DX, float DY)
{
    const TFloatRect &r = Location();
    UserSetLocation({r.Left + DX, r.Top + DY, r.Right + DX, r.Bottom + DY});
}

void TRubberbandLayer::UserSetLocation(const TFloatRect &Value)
{
    SetLocation(Value);
    // Fires even if the rectangle stayed the same, whereas a plain SetLocation never fires it;
    // code can thus place a frame without passing for the user.
    if (OnUserChange)
        OnUserChange(this);
}

bool TRubberbandLayer::HitTest(float X, float Y) const
{
    // With no handles at all the frame lets hits through to the layers below. Otherwise handles
    // also catch points slightly outside the rectangle.
    return handles_ != 0 && HandleAt(X, Y) != 0;
}

TRBHandle TRubberbandLayer::HandleAt(float X, float Y) const
{
    const TFloatRect r = LocationInImage();
    const auto pres = [](float a, float b) { return std::fabs(a - b) <= TailleHandle; };
    const bool surBordX = pres(X, r.Left) || pres(X, r.Right);
    const bool surBordY = pres(Y, r.Top) || pres(Y, r.Bottom);
    const float milieuX = (r.Left + r.Right) / 2, milieuY = (r.Top + r.Bottom) / 2;
    // Corners win over sides, and sides over the centre, which matters on small frames where the
    // zones overlap. For a frame from 0,0 to 100,60 the side handles lie at 50,0, 100,30, 50,60
    // and 0,30; an inside point near an edge but away from them counts as the centre.
    if ((handles_ & rhCorners) && surBordX && surBordY)
        return rhCorners;
    if ((handles_ & rhSides) && ((surBordX && pres(Y, milieuY)) || (surBordY && pres(X, milieuX))))
        return rhSides;
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom)
        return rhCenter;
    return static_cast<TRBHandle>(0);
}

void TRubberbandLayer::Paint(QPainter &Peintre) const
{
    const TFloatRect r = LocationInImage();
    Peintre.save();
    Peintre.setRenderHint(QPainter::Antialiasing, false);
    if (handles_ & rhFrame) {
        QPen stylo(Qt::black);
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
        stylo.setWidth(0);
        stylo.setStyle(Qt::DashLine);
        Peintre.setPen(stylo);
        Peintre.setBrush(Qt::NoBrush);
        // Qt strokes a one-pixel outline one pixel past the given width and height, hence the
        // subtraction.
        Peintre.drawRect(QRectF(r.Left, r.Top, r.Largeur() - 1, r.Hauteur() - 1));
    }
    // The squares reach TailleHandle on each side of their point, the same distance HandleAt
    // accepts, so what is drawn matches what can be grabbed.
    const auto carre = [&](float x, float y) {
        Peintre.fillRect(QRectF(x - TailleHandle, y - TailleHandle, 2 * TailleHandle, 2 * TailleHandle),
                         Qt::white);
        Peintre.setPen(QPen(Qt::black, 0));
        Peintre.drawRect(QRectF(x - TailleHandle, y - TailleHandle, 2 * TailleHandle, 2 * TailleHandle));
    };
    if (handles_ & rhCorners) {
        carre(r.Left, r.Top);
        carre(r.Right, r.Top);
        carre(r.Right, r.Bottom);
        carre(r.Left, r.Bottom);
    }
    if (handles_ & rhSides) {
        const float mx = (r.Left + r.Right) / 2, my = (r.Top + r.Bottom) / 2;
        carre(mx, r.Top);
        carre(r.Right, my);
        carre(mx, r.Bottom);
        carre(r.Left, my);
    }
    Peintre.restore();
}

// ---- TCustomImage32

TCustomImage32::TCustomImage32()
{
    // Whoever shows the image learns of every drawing on its background, as of any change of a layer.
    Bitmap.OnChange = [this] {
        // The count tells PeintFond that its kept painting is out of date; it goes up before
        // Changed because a listener may paint immediately.
        ++versionFond_;
        Changed();
    };
}

TCustomImage32::~TCustomImage32()
{
    // Handlers are cut first, so no listener is called for an image being destroyed. The layers go
    // while the image's members still exist, as their OnDestroy handlers may still reach it.
    OnChange = nullptr;
    Bitmap.OnChange = nullptr;
    ClearLayers();
}

void TCustomImage32::SetScale(float Value)
{
    // Zero, negative and NaN scales are ignored.
    if (Value > 0 && Value != scale_) {
        scale_ = Value;
        Changed();
    }
}

TCustomLayer *TCustomImage32::Layer(int Index) const
{
    return (Index >= 0 && Index < LayerCount()) ? layers_[static_cast<std::size_t>(Index)].get() : nullptr;
}

int TCustomImage32::IndexOf(const TCustomLayer *Layer) const
{
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].get() == Layer)
            return static_cast<int>(i);
    return -1;
}

void TCustomImage32::DeleteLayer(int Index)
{
    if (Index < 0 || Index >= LayerCount())
        return;
    std::unique_ptr<TCustomLayer> layer = std::move(layers_[static_cast<std::size_t>(Index)]);
    layers_.erase(layers_.begin() + Index);
    // Frames forget the layer before it is destroyed, or their next move would write through a
    // dangling pointer.
    for (const auto &autre : layers_)
        if (auto *cadre = dynamic_cast<TRubberbandLayer *>(autre.get());
            cadre && cadre->child_ == layer.get())
            cadre->child_ = nullptr;
    layer.reset();
    Changed();
}

void TCustomImage32::ClearLayers()
{
    while (!layers_.empty())
        DeleteLayer(LayerCount() - 1);
}

void TCustomImage32::SetLayerIndex(const TCustomLayer *Layer, int NewIndex)
{
    const int ancien = IndexOf(Layer);
    if (ancien < 0)
        return;
    // The index is the final position, counted after removal: in A, B, C, D, moving A to 2 gives
    // B, C, A, D. The clamp keeps the insertion within the shortened list.
    NewIndex = std::clamp(NewIndex, 0, LayerCount() - 1);
    if (NewIndex == ancien)
        return;
    std::unique_ptr<TCustomLayer> layer = std::move(layers_[static_cast<std::size_t>(ancien)]);
    layers_.erase(layers_.begin() + ancien);
    layers_.insert(layers_.begin() + NewIndex, std::move(layer));
    Changed();
}

TCustomLayer *TCustomImage32::LayerAt(float X, float Y) const
{
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->Visible() && (*it)->HitTest(X, Y))
            return it->get();
    return nullptr;
}

void TCustomImage32::MoveLayer(TPositionedLayer *Layer, float DX, float DY)
{
    if (!Layer || IndexOf(Layer) < 0)
        return;
    // Frames go through UserMoveBy, so the child follows and OnUserChange fires. Distances are in
    // the layer's own units: for a Scaled layer at scale 2, a DX of 5 moves it 10 pixels.
    if (auto *cadre = dynamic_cast<TRubberbandLayer *>(Layer)) {
        cadre->UserMoveBy(DX, DY);
        return;
    }
    const TFloatRect &r = Layer->Location();
    Layer->SetLocation({r.Left + DX, r.Top + DY, r.Right + DX, r.Bottom + DY});
}

QSize TCustomImage32::Size() const
{
    // The background alone sets the size; layers reaching beyond it do not enlarge the picture. A
    // width of 101 at 0.5 gives 51, as lround rounds halves away from zero.
    return {static_cast<int>(std::lround(Bitmap.Width() * scale_)),
            static_cast<int>(std::lround(Bitmap.Height() * scale_))};
}

void TCustomImage32::PaintTo(QPainter &Peintre, const QRect &Zone, const QRect &Visible) const
{
    const QRect tout(QPoint(0, 0), Size());
    const QRect zone = Zone.isEmpty() ? tout : Zone;
    PeintFond(Peintre, zone, Visible.isEmpty() ? zone : Visible);
    for (const auto &layer : layers_) {
        if (!layer->Visible())
            continue;
        // A layer away from the zone is not painted (nor painted again at a new zoom).
        if (const auto *place = dynamic_cast<const TPositionedLayer *>(layer.get())) {
            const TFloatRect r = place->LocationInImage();
            const QRectF etendue(r.Left, r.Top, r.Largeur(), r.Hauteur());
            const auto *bitmap = dynamic_cast<const TBitmapLayer *>(layer.get());
            const float s = place->Scaled ? scale_ : 1.0f;
            // An unstretched bitmap may paint beyond its location rectangle, so its painted area
            // is tested too, lest a visible part be skipped.
            const QRectF peinte = (bitmap && !bitmap->Stretch)
                                      ? QRectF(r.Left, r.Top, bitmap->Bitmap.Width() * static_cast<qreal>(s),
                                               bitmap->Bitmap.Height() * static_cast<qreal>(s))
                                      : etendue;
            // Frames draw their handles a little outside their rectangle.
            const qreal bord = TRubberbandLayer::TailleHandle + 1;
            if (!peinte.united(etendue).adjusted(-bord, -bord, bord, bord).intersects(zone))
                continue;
        }
        layer->Paint(Peintre);
    }
}

void TCustomImage32::PeintFond(QPainter &Peintre, const QRect &Zone, const QRect &Visible) const
{
    if (Bitmap.Empty())
        return;
    const QSize taille = Size();
    // At scale 1 the bitmap already has the right pixels; without a painting function, stretching
    // it is the only way to zoom.
    if (scale_ == 1 || !PeintureFond) {
        Peintre.drawImage(QRectF(QPointF(0, 0), QSizeF(taille)), Bitmap.Image());
        return;
    }
    const QRect tout(QPoint(0, 0), taille);
    const bool refaire = fondZoome_.isNull() || echelleFond_ != scale_ || versionFondZoome_ != versionFond_ ||
                         !zoneFond_.contains(Zone.intersected(tout));
    if (refaire) {
        // The part on screen and half as much again around it, so that a short pan finds it painted.
        QRect zone = Visible.united(Zone).intersected(tout);
        // A visible part of 800 by 600 grows to 1600 by 1200, then is cut to the picture's bounds.
        zone = zone.adjusted(-zone.width() / 2, -zone.height() / 2, zone.width() / 2, zone.height() / 2)
                   .intersected(tout);
        // Over the limit the margin is given up and just the requested zone is painted and kept.
        if (static_cast<qint64>(zone.width()) * zone.height() > PixelsGardesMax)
            zone = Zone.intersected(tout);
        if (zone.isEmpty())
            return;
        fondZoome_ = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
        fondZoome_.fill(Qt::white);
        QPainter peintre(&fondZoome_);
        PeintALEchelle(peintre, PeintureFond, Bitmap.Width(), Bitmap.Height(), scale_, zone);
        zoneFond_ = zone;
        echelleFond_ = scale_;
        versionFondZoome_ = versionFond_;
    }
    // Draws the whole kept painting at its own place, which may spread beyond Zone; any clipping
    // is left to the painter.
    Peintre.drawImage(zoneFond_.topLeft(), fondZoome_);
}

QImage TCustomImage32::Render() const
{
    // At least one pixel each way, since QPainter cannot open on an empty image.
    QImage image(Size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter peintre(&image);
    PaintTo(peintre);
    peintre.end();
    return image;
}

void TCustomImage32::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace caryo
