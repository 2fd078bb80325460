#pragma once
// A layered image without any widget: a background bitmap and, above it, layers in z-order — bitmap
// layers at a float location and rubber-band frames that carry a child layer. A sheet paints it into a
// widget and feeds it the mouse; tests and the command line paint it into an image.
#include "drawing/bitmap32.h"
#include "drawing/types2d.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace caryo {

class TCustomImage32;
class TToile;

// A painting at any scale: what a zoomed image paints again at its scale rather than stretch its pixels.
using TPeinture = std::function<void(TToile &)>;

class TCustomLayer
{
public:
    virtual ~TCustomLayer();
    TCustomLayer(const TCustomLayer &) = delete;
    TCustomLayer &operator=(const TCustomLayer &) = delete;

    TCustomImage32 *Image() const { return image_; }
    int Index() const;
    void BringToFront();
    void SendToBack();
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);

    // True when the point, in image pixels, belongs to the layer (topmost such layer takes the mouse).
    virtual bool HitTest(float X, float Y) const = 0;
    virtual void Paint(QPainter &Peintre) const = 0;
    void Changed();

    // Called once, while the layer is being destroyed (whoever keeps a pointer to it forgets it).
    std::function<void(TCustomLayer *)> OnDestroy;

protected:
    explicit TCustomLayer(TCustomImage32 *Image) : image_(Image) {}

private:
    TCustomImage32 *image_;
    bool visible_ = true;
};

class TPositionedLayer : public TCustomLayer
{
public:
    const TFloatRect &Location() const { return location_; }
    virtual void SetLocation(const TFloatRect &Value);
    // A scaled layer follows the image's zoom; an unscaled one is placed in control pixels.
    bool Scaled = true;
    TFloatRect LocationInImage() const; // where it stands once the zoom is applied
    bool HitTest(float X, float Y) const override;

protected:
    using TCustomLayer::TCustomLayer;

private:
    TFloatRect location_;
};

// Shows a bitmap with its top-left corner at the location, at its own size (or stretched into the
// location when Stretch is set), by the bitmap's draw mode.
class TBitmapLayer : public TPositionedLayer
{
public:
    explicit TBitmapLayer(TCustomImage32 *Image);
    TBitmap32 Bitmap;
    bool Stretch = false;
    // What the bitmap shows, painted again (Bitmap's size, white where nothing lies) when the image is
    // zoomed, so that the layer stays sharp; without it the bitmap is stretched.
    TPeinture Peinture;
    void Paint(QPainter &Peintre) const override;

private:
    // The painting at the zoom it was last made at, until the bitmap changes.
    mutable QImage zoomee_;
    mutable float echelleZoomee_ = 0;
};

// Handles a rubber-band frame offers to the mouse.
enum TRBHandle : std::uint8_t { rhCenter = 1, rhSides = 2, rhCorners = 4, rhFrame = 8 };
using TRBHandles = std::uint8_t;

// A frame the user drags; its child layer follows its location.
class TRubberbandLayer : public TPositionedLayer
{
public:
    explicit TRubberbandLayer(TCustomImage32 *Image) : TPositionedLayer(Image) {}

    TPositionedLayer *ChildLayer() const { return child_; }
    void SetChildLayer(TPositionedLayer *Value);
    TRBHandles Handles() const { return handles_; }
    void SetHandles(TRBHandles Value);
    void SetLocation(const TFloatRect &Value) override;

    // Moves made by the user: they set the location and then fire OnUserChange.
    void UserMoveBy(float DX, float DY);
    void UserSetLocation(const TFloatRect &Value);
    std::function<void(TRubberbandLayer *)> OnUserChange;

    // Without any handle the frame takes no mouse.
    bool HitTest(float X, float Y) const override;
    // The sizing handle under the point (rhCorners or rhSides), rhCenter inside the frame, 0 elsewhere.
    TRBHandle HandleAt(float X, float Y) const;
    void Paint(QPainter &Peintre) const override;

    static constexpr float TailleHandle = 3; // half size of a handle square, in pixels

private:
    TPositionedLayer *child_ = nullptr;
    TRBHandles handles_ = 0;
    friend class TCustomImage32;
};

class TCustomImage32
{
public:
    TCustomImage32();
    ~TCustomImage32();
    TCustomImage32(const TCustomImage32 &) = delete;
    TCustomImage32 &operator=(const TCustomImage32 &) = delete;

    TBitmap32 Bitmap; // the background, painted under every layer
    float Scale() const { return scale_; }
    void SetScale(float Value);
    // What the background shows, painted again at the zoom when it is not 1 (Bitmap's size), so that a
    // zoomed image stays sharp; without it the background bitmap is stretched.
    TPeinture PeintureFond;

    // The layer collection, bottom to top; the image owns its layers.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    TCustomLayer *Layer(int Index) const;
    int IndexOf(const TCustomLayer *Layer) const;
    template <typename T> T *AddLayer()
    {
        auto layer = std::make_unique<T>(this);
        T *ptr = layer.get();
        layers_.push_back(std::move(layer));
        Changed();
        return ptr;
    }
    void DeleteLayer(int Index);
    void DeleteLayer(const TCustomLayer *Layer) { DeleteLayer(IndexOf(Layer)); }
    void ClearLayers();
    void SetLayerIndex(const TCustomLayer *Layer, int NewIndex);

    // The topmost visible layer that takes the point (image pixels), or null.
    TCustomLayer *LayerAt(float X, float Y) const;
    // Moves a frame as the user would (its child follows, OnUserChange fires) or any other positioned layer.
    void MoveLayer(TPositionedLayer *Layer, float DX, float DY);

    // The size of the painted image: the background at the current zoom.
    QSize Size() const;
    // Paints the part Zone of the control (control pixels; all of it when empty). A zoomed background is
    // painted ahead around Visible, the part of the control on screen, and kept until something changes.
    void PaintTo(QPainter &Peintre, const QRect &Zone = {}, const QRect &Visible = {}) const;
    QImage Render() const; // the whole image, background and layers, opaque white where nothing lies

    // Fired at every change of the background, of a layer or of the collection.
    std::function<void()> OnChange;
    void Changed();

private:
    void PeintFond(QPainter &Peintre, const QRect &Zone, const QRect &Visible) const;

    std::vector<std::unique_ptr<TCustomLayer>> layers_;
    float scale_ = 1;
    std::uint64_t versionFond_ = 0; // counts the changes of the background bitmap
    // The zoomed background painted over the part ZoneFond of the control.
    mutable QImage fondZoome_;
    mutable QRect zoneFond_;
    mutable float echelleFond_ = 0;
    mutable std::uint64_t versionFondZoome_ = 0;
};

} // namespace caryo
