/*
 * Paints a layered image at its scale and turns Qt's mouse, wheel and key events into calls of the
 * handlers its owner has set. A press picks the layer under the pointer; that layer is reported
 * until the buttons are up, and a frame taken by its centre handle is dragged meanwhile. Layers
 * are looked up in widget pixels, whereas the mouse handlers receive image pixels. A handler may
 * change the layers, so the remembered ones are checked again before each move or release.
 */
#include "sheets/layered_image_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cmath>

namespace caryo {

ImageCalques::ImageCalques(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the layer hovered over
    // would not be reported.
    setMouseTracking(true);
    // Qt no longer erases the widget before painting, so paintEvent has to fill the whole damaged
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    Image.OnChange = [this] { update(); };
}

ImageCalques::~ImageCalques()
{
    // Image outlives this body by a moment; a change it reported while being destroyed would call
    // update() on a widget already half gone.
    Image.OnChange = nullptr;
}

void ImageCalques::paintEvent(QPaintEvent *event)
{
    QPainter peintre(this);
    peintre.fillRect(event->rect(), Qt::white);
    Image.PaintTo(peintre, event->rect(), visibleRegion().boundingRect());
}

// Floor, not truncation: at scale 2 a pointer at -1 gives -1 rather than 0, and so stays outside
// the image.
QPoint ImageCalques::VersImage(QPointF PointEcran) const
{
    const qreal s = Image.Scale();
    return {static_cast<int>(std::floor(PointEcran.x() / s)),
            static_cast<int>(std::floor(PointEcran.y() / s))};
}

QPoint ImageCalques::VersEcran(QPoint PointImage) const
{
    const qreal s = Image.Scale();
    return {static_cast<int>(std::lround(PointImage.x() * s)),
            static_cast<int>(std::lround(PointImage.y() * s))};
}

QRect ImageCalques::VersEcran(const QRect &ZoneImage) const
{
    const qreal s = Image.Scale();
    if (s == 1)
        return ZoneImage;
    // Rounded outwards, so that no partly covered pixel is left unpainted: at 1.5, a zone from 1
    // to 2 spans 1.5 to 3 and repaints 1 to 3.
    return QRectF(ZoneImage.x() * s, ZoneImage.y() * s, ZoneImage.width() * s, ZoneImage.height() * s)
        .toAlignedRect();
}

QPoint ImageCalques::PointEcran(QPoint PointImage) const
{
    // The pointer itself when it reported that point: nothing is lost to the rounding of the zoom.
    if (VersImage(pointeur_) == PointImage)
        return {static_cast<int>(std::floor(pointeur_.x())), static_cast<int>(std::floor(pointeur_.y()))};
    return VersEcran(PointImage);
}

void ImageCalques::Repeint(const QRegion &ZoneImage)
{
    QRegion ecran;
    for (const QRect &r : ZoneImage)
        ecran += VersEcran(r);
    update(ecran);
}

// A handler may have removed the captured layer (a sheet rebuilds its mobiles): forget it then.
void ImageCalques::OublieCouchesDisparues()
{
    if (capturee_ && Image.IndexOf(capturee_) < 0)
        capturee_ = nullptr;
    if (cadreTire_ && Image.IndexOf(cadreTire_) < 0)
        cadreTire_ = nullptr;
}

void ImageCalques::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    pointeur_ = p;
    capturee_ = Image.LayerAt(static_cast<float>(p.x()), static_cast<float>(p.y()));
    cadreTire_ = nullptr;
    if (event->button() == Qt::LeftButton) {
        // A frame is dragged only if it offers the centre handle and the left button went down on
        // it.
        if (auto *cadre = dynamic_cast<TRubberbandLayer *>(capturee_);
            cadre && (cadre->Handles() & rhCenter) &&
            cadre->HandleAt(static_cast<float>(p.x()), static_cast<float>(p.y())) == rhCenter)
            cadreTire_ = cadre;
    }
    dernierPoint_ = p;
    if (OnMouseDown) {
        const QPoint q = VersImage(p);
        OnMouseDown(event->button(), event->modifiers(), q.x(), q.y(), capturee_);
    }
}

void ImageCalques::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    pointeur_ = p;
    OublieCouchesDisparues();
    TCustomLayer *couche = nullptr;
    if (event->buttons() != Qt::NoButton) {
        couche = capturee_;
        if (cadreTire_ && (event->buttons() & Qt::LeftButton)) {
            // The move on the screen is divided by the scale: 30 pixels at zoom 2 move the frame
            // by 15. Fractions are kept, so slow drags do not lag.
            const qreal s = Image.Scale();
            Image.MoveLayer(cadreTire_, static_cast<float>((p.x() - dernierPoint_.x()) / s),
                            static_cast<float>((p.y() - dernierPoint_.y()) / s));
            dernierPoint_ = p;
        }
    } else {
        couche = Image.LayerAt(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
    if (OnMouseMove) {
        const QPoint q = VersImage(p);
        OnMouseMove(event->buttons(), event->modifiers(), q.x(), q.y(), couche);
    }
}

void ImageCalques::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    pointeur_ = p;
    OublieCouchesDisparues();
    // Copied before the capture is dropped: OnMouseUp still receives the layer although
    // CoucheCapturee() may already be null.
    TCustomLayer *couche = capturee_;
    if (event->buttons() == Qt::NoButton) {
        capturee_ = nullptr;
        cadreTire_ = nullptr;
    }
    // The release that ends a double click is not a click; the flag is read here, then cleared for
    // the next press.
    const bool clic = rect().contains(p.toPoint()) && event->button() == Qt::LeftButton && !doubleClic_;
    doubleClic_ = false;
    if (OnMouseUp) {
        const QPoint q = VersImage(p);
        OnMouseUp(event->button(), event->modifiers(), q.x(), q.y(), couche);
    }
    if (clic && OnClick)
        OnClick();
}

void ImageCalques::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so the press is handled here too.
    doubleClic_ = true;
    mousePressEvent(event);
    if (OnDblClick)
        OnDblClick();
}

void ImageCalques::wheelEvent(QWheelEvent *event)
{
    if (OnMouseWheel)
        OnMouseWheel(event->modifiers(), event->buttons(), event->angleDelta(), event->position().toPoint());
    // Accepted even without a handler, so a parent does not scroll as well.
    event->accept();
}

void ImageCalques::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyPress && OnKeyPress(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace caryo
