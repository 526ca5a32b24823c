#include "canvas_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quorvane {

namespace {

// The border is one pixel on every side of the outer size.
constexpr int kBorder = 1;

}  // namespace

CanvasWidget::CanvasWidget(QWidget* view, QPoint viewPositionOnPage, const QString& name, uint32_t backgroundColour)
    : QWidget(view), model_(backgroundColour), viewPositionOnPage_(viewPositionOnPage) {
    setObjectName(name);
    // Every pixel is painted here; nothing of the parent needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    model_.SetRepaintSink(this);
    CanvasGeometryChanged();
}

CanvasWidget::~CanvasWidget() { model_.SetRepaintSink(nullptr); }

QRect CanvasWidget::DrawingAreaOnWidget() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void CanvasWidget::CanvasAreaChanged(const CanvasRect& area) {
    // Clamp before converting: a rectangle in canvas coordinates may reach far beyond
    // what a QRect of the widget can sensibly hold.
    const CanvasRect inside = area.Intersect(model_.drawingArea());
    if (inside.empty()) return;
    update(QRect(inside.x + kBorder, inside.y + kBorder, inside.width, inside.height));
}

void CanvasWidget::CanvasGeometryChanged() {
    setGeometry(model_.left() - viewPositionOnPage_.x(), model_.top() - viewPositionOnPage_.y(), model_.width(),
                model_.height());
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion dirty = event->region() & visibleRegion();
    const QRect drawingArea = DrawingAreaOnWidget();
    for (const QRect& rect : dirty) {
        const QRect inner = rect & drawingArea;
        if (inner.isEmpty()) continue;
        QImage image(inner.size(), QImage::Format_RGB32);
        // Format_RGB32 is B, G, R, 0xFF in memory: the model's pixel order, opaque.
        model_.RenderRegion(CanvasRect{inner.x() - kBorder, inner.y() - kBorder, inner.width(), inner.height()},
                            image.bits(), image.bytesPerLine(), 0xFF);
        painter.drawImage(inner.topLeft(), image);
    }
    if (width() > 0 && height() > 0 && !dirty.subtracted(QRegion(drawingArea)).isEmpty()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool CanvasWidget::ToCanvasPoint(QPoint widgetPoint, int32_t& x, int32_t& y) const {
    // The view clips the canvas: a point over a hidden part is over another control.
    if (!visibleRegion().contains(widgetPoint)) return false;
    x = widgetPoint.x() - kBorder;
    y = widgetPoint.y() - kBorder;
    return true;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    int32_t x, y;
    if (event->button() == Qt::LeftButton && ToCanvasPoint(event->position().toPoint(), x, y)) {
        model_.HandlePress(x, y);
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    int32_t x, y;
    if (event->button() == Qt::LeftButton && ToCanvasPoint(event->position().toPoint(), x, y)) {
        model_.HandleRelease(x, y);
    }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    int32_t x, y;
    if (ToCanvasPoint(event->position().toPoint(), x, y)) {
        model_.HandleMove(x, y, (event->buttons() & Qt::LeftButton) != 0);
    }
}

}  // namespace quorvane
