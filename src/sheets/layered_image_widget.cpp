#include "sheets/layered_image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace caryo {

ImageCalques::ImageCalques(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Image.OnChange = [this] { update(); };
}

ImageCalques::~ImageCalques()
{
    Image.OnChange = nullptr;
}

void ImageCalques::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    Image.PaintTo(peintre);
}

namespace {

int Entier(qreal v)
{
    return static_cast<int>(std::floor(v));
}

} // namespace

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
    capturee_ = Image.LayerAt(static_cast<float>(p.x()), static_cast<float>(p.y()));
    cadreTire_ = nullptr;
    if (event->button() == Qt::LeftButton) {
        if (auto *cadre = dynamic_cast<TRubberbandLayer *>(capturee_);
            cadre && (cadre->Handles() & rhCenter) &&
            cadre->HandleAt(static_cast<float>(p.x()), static_cast<float>(p.y())) == rhCenter)
            cadreTire_ = cadre;
    }
    dernierPoint_ = p;
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), Entier(p.x()), Entier(p.y()), capturee_);
}

void ImageCalques::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    OublieCouchesDisparues();
    TCustomLayer *couche = nullptr;
    if (event->buttons() != Qt::NoButton) {
        couche = capturee_;
        if (cadreTire_ && (event->buttons() & Qt::LeftButton)) {
            Image.MoveLayer(cadreTire_, static_cast<float>(p.x() - dernierPoint_.x()),
                            static_cast<float>(p.y() - dernierPoint_.y()));
            dernierPoint_ = p;
        }
    } else {
        couche = Image.LayerAt(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
    if (OnMouseMove)
        OnMouseMove(event->buttons(), event->modifiers(), Entier(p.x()), Entier(p.y()), couche);
}

void ImageCalques::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    OublieCouchesDisparues();
    TCustomLayer *couche = capturee_;
    if (event->buttons() == Qt::NoButton) {
        capturee_ = nullptr;
        cadreTire_ = nullptr;
    }
    const bool clic = rect().contains(p.toPoint()) && event->button() == Qt::LeftButton && !doubleClic_;
    doubleClic_ = false;
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), Entier(p.x()), Entier(p.y()), couche);
    if (clic && OnClick)
        OnClick();
}

void ImageCalques::mouseDoubleClickEvent(QMouseEvent *event)
{
    doubleClic_ = true;
    mousePressEvent(event);
    if (OnDblClick)
        OnDblClick();
}

void ImageCalques::wheelEvent(QWheelEvent *event)
{
    if (OnMouseWheel)
        OnMouseWheel(event->modifiers(), event->buttons(), event->angleDelta().y(),
                     event->position().toPoint());
    event->accept();
}

} // namespace caryo
