#include "drawing/layers.h"

#include <algorithm>
#include <cmath>

namespace caryo {

// ---- TCustomLayer

TCustomLayer::~TCustomLayer()
{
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
    const float s = (Scaled && Image()) ? Image()->Scale() : 1.0f;
    return {location_.Left * s, location_.Top * s, location_.Right * s, location_.Bottom * s};
}

bool TPositionedLayer::HitTest(float X, float Y) const
{
    const TFloatRect r = LocationInImage();
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

// ---- TBitmapLayer

TBitmapLayer::TBitmapLayer(TCustomImage32 *Image) : TPositionedLayer(Image)
{
    Bitmap.OnChange = [this] { Changed(); };
}

void TBitmapLayer::Paint(QPainter &Peintre) const
{
    const TFloatRect r = LocationInImage();
    const float s = (Scaled && Image()) ? Image()->Scale() : 1.0f;
    if (Stretch)
        Bitmap.DrawOn(Peintre, QRectF(r.Left, r.Top, r.Largeur(), r.Hauteur()));
    else
        Bitmap.DrawOn(Peintre, QRectF(r.Left, r.Top, Bitmap.Width() * s, Bitmap.Height() * s));
}

// ---- TRubberbandLayer

void TRubberbandLayer::SetChildLayer(TPositionedLayer *Value)
{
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
    if (OnUserChange)
        OnUserChange(this);
}

bool TRubberbandLayer::HitTest(float X, float Y) const
{
    return handles_ != 0 && HandleAt(X, Y) != 0;
}

TRBHandle TRubberbandLayer::HandleAt(float X, float Y) const
{
    const TFloatRect r = LocationInImage();
    const auto pres = [](float a, float b) { return std::fabs(a - b) <= TailleHandle; };
    const bool surBordX = pres(X, r.Left) || pres(X, r.Right);
    const bool surBordY = pres(Y, r.Top) || pres(Y, r.Bottom);
    const float milieuX = (r.Left + r.Right) / 2, milieuY = (r.Top + r.Bottom) / 2;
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
        stylo.setWidth(0);
        stylo.setStyle(Qt::DashLine);
        Peintre.setPen(stylo);
        Peintre.setBrush(Qt::NoBrush);
        Peintre.drawRect(QRectF(r.Left, r.Top, r.Largeur() - 1, r.Hauteur() - 1));
    }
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
    Bitmap.OnChange = [this] { Changed(); };
}

TCustomImage32::~TCustomImage32()
{
    OnChange = nullptr;
    Bitmap.OnChange = nullptr;
    ClearLayers();
}

void TCustomImage32::SetScale(float Value)
{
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
    if (auto *cadre = dynamic_cast<TRubberbandLayer *>(Layer)) {
        cadre->UserMoveBy(DX, DY);
        return;
    }
    const TFloatRect &r = Layer->Location();
    Layer->SetLocation({r.Left + DX, r.Top + DY, r.Right + DX, r.Bottom + DY});
}

QSize TCustomImage32::Size() const
{
    return {static_cast<int>(std::lround(Bitmap.Width() * scale_)),
            static_cast<int>(std::lround(Bitmap.Height() * scale_))};
}

void TCustomImage32::PaintTo(QPainter &Peintre) const
{
    if (!Bitmap.Empty())
        Peintre.drawImage(QRectF(QPointF(0, 0), QSizeF(Size())), Bitmap.Image());
    for (const auto &layer : layers_)
        if (layer->Visible())
            layer->Paint(Peintre);
}

QImage TCustomImage32::Render() const
{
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
