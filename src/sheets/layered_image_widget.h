#pragma once
// The widget that shows a layered image (background and layers) and feeds it the mouse: it reports each
// event with the layer under the pointer — or, while a button is held, the layer that took the press —
// and lets the user drag rubber-band frames that offer their move handle. The image may be zoomed (its
// scale): the widget shows it that many times larger and reports the mouse in pixels of the image.
#include "drawing/layers.h"

#include <QWidget>
#include <functional>

namespace caryo {

class ImageCalques : public QWidget
{
    Q_OBJECT
public:
    explicit ImageCalques(QWidget *parent = nullptr);
    ~ImageCalques() override;

    TCustomImage32 Image;

    using MouseEvent =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y, TCustomLayer *)>;
    using MoveEvent =
        std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, int X, int Y, TCustomLayer *)>;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MoveEvent OnMouseMove;
    // The wheel's steps (vertical in y, horizontal in x) and the pointer in the widget's own pixels.
    std::function<void(Qt::KeyboardModifiers, Qt::MouseButtons, QPoint Delta, QPoint MousePos)> OnMouseWheel;
    // A key pressed while the image has the focus; true when it was used.
    std::function<bool(int Key, Qt::KeyboardModifiers)> OnKeyPress;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    TCustomLayer *CoucheCapturee() const { return capturee_; }

    // From the widget's pixels to the image's (whole pixels, rounded down) and back.
    QPoint VersImage(QPointF PointEcran) const;
    QPoint VersEcran(QPoint PointImage) const;
    QRect VersEcran(const QRect &ZoneImage) const;
    // Where a point of the image the mouse reported stands on the screen (the pointer's own pixel).
    QPoint PointEcran(QPoint PointImage) const;
    // Repaints the zones of the image (image pixels) only.
    void Repeint(const QRegion &ZoneImage);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OublieCouchesDisparues();

    TCustomLayer *capturee_ = nullptr;      // the layer that took the press, while the button is held
    TRubberbandLayer *cadreTire_ = nullptr; // the frame being dragged
    QPointF dernierPoint_;
    QPointF pointeur_; // the pointer at the last mouse event, in the widget's pixels
    bool doubleClic_ = false;
};

} // namespace caryo
