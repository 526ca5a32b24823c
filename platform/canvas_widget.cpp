#include "canvas_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "canvas/area_weights.h"

namespace quorvane {

namespace {

// The widget draws the canvas's own border around the drawing area.
constexpr int kBorder = kCanvasBorder;
constexpr int kVerticalBarWidth = 16;
// Pixels a wheel notch (an angle of 120) scrolls at actual size, either way: some
// forty notches cross a 6000-pixel photo. Finer wheels scroll in proportion.
constexpr int kWheelNotchPixels = 60;
constexpr int kWheelNotchAngle = 120;

// Turns `bar` by a wheel's angle; true when it moved or could have.
bool ScrollByWheel(QScrollBar* bar, int angle) {
    if (bar == nullptr || !bar->isEnabled() || angle == 0) return false;
    bar->setValue(bar->value() - angle * kWheelNotchPixels / kWheelNotchAngle);
    return true;
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* view, QPoint viewPositionOnPage, const QString& name, uint32_t backgroundColour)
    : QWidget(view), model_(backgroundColour), view_(view), viewPositionOnPage_(viewPositionOnPage) {
    setObjectName(name);
    // Every pixel is painted here; nothing of the parent needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click on the photo takes the keyboard from the mark's boxes, so the view's keys
    // reach the view again.
    setFocusPolicy(Qt::ClickFocus);
    view_->installEventFilter(this);
    view_->setAcceptDrops(true);
    model_.SetRepaintSink(this);
    CanvasGeometryChanged();
}

CanvasWidget::~CanvasWidget() { model_.SetRepaintSink(nullptr); }

bool CanvasWidget::ShowsReduced() const {
    const CanvasRect area = model_.drawingArea();
    return displayScale_ == DisplayScale::Fit && !area.empty() && fittedSize_ != QSize(area.width, area.height);
}

double CanvasWidget::ShownScale() const {
    return ShowsReduced() ? double(fittedSize_.width()) / model_.drawingArea().width : 1.0;
}

void CanvasWidget::SetDisplayScale(DisplayScale scale) {
    if (scale == displayScale_) return;
    displayScale_ = scale;
    UpdatePlacement();
    update();
}

void CanvasWidget::SetVerticalScrollBar(QScrollBar* bar) {
    verticalBar_ = bar;
    connect(bar, &QAbstractSlider::valueChanged, this, [this](int value) {
        verticalOffset_ = value;
        UpdatePlacement();
    });
    UpdatePlacement();
}

void CanvasWidget::SetHorizontalScrollBar(QScrollBar* bar) {
    horizontalBar_ = bar;
    bar->installEventFilter(this);
}

int CanvasWidget::ViewColumns() const {
    const bool barShown = verticalBar_ != nullptr && !verticalBar_->isHidden();
    return std::max(0, view_->contentsRect().width() - (barShown ? kVerticalBarWidth : 0));
}

QRect CanvasWidget::DrawingAreaOnWidget() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void CanvasWidget::CanvasAreaChanged(const CanvasRect& area) {
    // Clamp before converting: a rectangle in canvas coordinates may reach far beyond
    // what a QRect of the widget can sensibly hold.
    const CanvasRect inside = area.Intersect(model_.drawingArea());
    if (inside.empty()) return;
    // The fitted image follows every change, also while not shown, so that switching to
    // it costs only what changed meanwhile.
    if (!scaledImage_.image().isNull()) scaledImage_.Invalidate(inside);
    if (!ShowsReduced()) {
        update(QRect(inside.x + kBorder, inside.y + kBorder, inside.width, inside.height));
        return;
    }
    // Canvas pixels to widget pixels, rounded outward and one more for the averaged
    // image pixels that straddle the edge.
    const CanvasRect whole = model_.drawingArea();
    const auto shown = [](int64_t at, int shownLength, int length) { return at * shownLength / length; };
    const int left = static_cast<int>(shown(inside.x, fittedSize_.width(), whole.width)) - 1;
    const int top = static_cast<int>(shown(inside.y, fittedSize_.height(), whole.height)) - 1;
    const int right = static_cast<int>(shown(inside.right(), fittedSize_.width(), whole.width)) + 2;
    const int bottom = static_cast<int>(shown(inside.bottom(), fittedSize_.height(), whole.height)) + 2;
    update(QRect(left + kBorder, top + kBorder, right - left, bottom - top));
}

void CanvasWidget::CanvasGeometryChanged() {
    UpdatePlacement();
    update();
}

void CanvasWidget::UpdatePlacement() {
    const CanvasRect area = model_.drawingArea();
    // The fitted canvas starts where the unscrolled one does: its border over the
    // view's inner frame line.
    const QRect inside = view_->contentsRect();
    const QPoint origin(std::max(0, inside.left() - kBorder), std::max(0, inside.top() - kBorder));
    const int roomX = inside.right() + 1 - origin.x() - 2 * kBorder;
    const int roomY = inside.bottom() + 1 - origin.y() - 2 * kBorder;
    if (area.empty() || roomX <= 0 || roomY <= 0) {
        fittedSize_ = QSize(std::max(area.width, 0), std::max(area.height, 0));
    } else {
        const double scale = std::min({1.0, double(roomX) / area.width, double(roomY) / area.height});
        fittedSize_ = QSize(std::max(1, static_cast<int>(area.width * scale)),
                            std::max(1, static_cast<int>(area.height * scale)));
    }
    UpdateVerticalScrollBar();
    const bool reduced = ShowsReduced();
    if (reduced) {
        setGeometry(QRect(origin, fittedSize_ + QSize(2 * kBorder, 2 * kBorder)));
    } else {
        setGeometry(model_.left() - viewPositionOnPage_.x(),
                    model_.top() - viewPositionOnPage_.y() - verticalOffset_, model_.width(), model_.height());
    }
    if (reduced != showsReduced_) {
        showsReduced_ = reduced;
        if (onShowsReducedChanged) onShowsReducedChanged();
    }
    if (const int columns = ViewColumns(); columns != viewColumns_) {
        viewColumns_ = columns;
        if (onViewColumnsChanged) onViewColumnsChanged();
    }
}

void CanvasWidget::UpdateVerticalScrollBar() {
    if (verticalBar_ == nullptr) return;
    // How far the canvas reaches below the view at actual size.
    const QRect inside = view_->contentsRect();
    const int below = model_.top() - viewPositionOnPage_.y() + model_.height() - (inside.bottom() + 1);
    const bool needed = displayScale_ == DisplayScale::ActualSize && below > 0;
    if (!needed) {
        verticalBar_->hide();
        // The bar's signal would place the canvas again from inside this placement.
        const QSignalBlocker blocker(verticalBar_);
        verticalBar_->setValue(0);
        verticalOffset_ = 0;
        return;
    }
    verticalBar_->setParent(view_);
    verticalBar_->setGeometry(inside.right() + 1 - kVerticalBarWidth, inside.top(), kVerticalBarWidth,
                              inside.height());
    {
        const QSignalBlocker blocker(verticalBar_);
        verticalBar_->setRange(0, below);
        verticalBar_->setPageStep(inside.height());
        verticalBar_->setSingleStep(kWheelNotchPixels / 3);
        verticalOffset_ = verticalBar_->value();
    }
    verticalBar_->raise();
    verticalBar_->show();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion dirty = event->region() & visibleRegion();
    const QRect drawingArea = DrawingAreaOnWidget();
    if (ShowsReduced()) {
        PaintScaled(painter, dirty & drawingArea);
    } else {
        for (const QRect& rect : dirty) {
            const QRect inner = rect & drawingArea;
            if (inner.isEmpty()) continue;
            QImage image(inner.size(), QImage::Format_RGB32);
            // Format_RGB32 is B, G, R, 0xFF in memory: the model's pixel order, opaque.
            model_.RenderRegion(CanvasRect{inner.x() - kBorder, inner.y() - kBorder, inner.width(), inner.height()},
                                image.bits(), image.bytesPerLine(), 0xFF);
            painter.drawImage(inner.topLeft(), image);
        }
    }
    if (width() > 0 && height() > 0 && !dirty.subtracted(QRegion(drawingArea)).isEmpty()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QSize CanvasWidget::ScaledImageSize() const {
    const CanvasRect area = model_.drawingArea();
    const qreal ratio = devicePixelRatioF();
    return {std::min(area.width, static_cast<int>(std::lround(fittedSize_.width() * ratio))),
            std::min(area.height, static_cast<int>(std::lround(fittedSize_.height() * ratio)))};
}

void CanvasWidget::PaintScaled(QPainter& painter, const QRegion& dirty) {
    if (dirty.isEmpty()) return;
    const CanvasRect area = model_.drawingArea();
    const QSize imageSize = ScaledImageSize();
    if (scaledImage_.sourceSize() != QSize(area.width, area.height) || scaledImage_.image().size() != imageSize) {
        scaledImage_.Reset(QSize(area.width, area.height), imageSize);
    }
    // While the pointer holds the canvas a drag may change the whole picture at every
    // step; the exact view follows once the button is let go.
    if (model_.HoldsPointer()) {
        if (scaledImage_.HasStaleParts()) scaledImage_.RefreshQuickly(model_);
    } else if (scaledImage_.HasStaleParts() || scaledImage_.HasRoughParts()) {
        scaledImage_.Refresh(model_);
    }

    const QImage& image = scaledImage_.image();
    const double toImageX = double(image.width()) / fittedSize_.width();
    const double toImageY = double(image.height()) / fittedSize_.height();
    for (const QRect& rect : dirty) {
        const QRectF target(rect);
        const QRectF source((rect.x() - kBorder) * toImageX, (rect.y() - kBorder) * toImageY,
                            rect.width() * toImageX, rect.height() * toImageY);
        painter.drawImage(target, image, source);
    }
}

void CanvasWidget::CanvasCoordinates(QPointF widgetPoint, int32_t& x, int32_t& y) const {
    if (!ShowsReduced()) {
        x = static_cast<int32_t>(std::floor(widgetPoint.x())) - kBorder;
        y = static_cast<int32_t>(std::floor(widgetPoint.y())) - kBorder;
        return;
    }
    // The canvas pixel the exact position falls in.
    const CanvasRect area = model_.drawingArea();
    const auto toCanvas = [](double screen, int shown, int length) {
        return static_cast<int32_t>(std::floor((screen - kBorder) * length / shown));
    };
    x = toCanvas(widgetPoint.x(), fittedSize_.width(), area.width);
    y = toCanvas(widgetPoint.y(), fittedSize_.height(), area.height);
}

CanvasRect CanvasWidget::ShownBlock(QPointF widgetPoint, int32_t x, int32_t y) const {
    if (!ShowsReduced()) return {x, y, 1, 1};
    // The fitted picture's pixel under the exact position is the device pixel the
    // pointer is on; its area average is made of the canvas pixels of its footprint.
    const CanvasRect area = model_.drawingArea();
    const QSize imageSize = ScaledImageSize();
    const auto footprint = [](double screen, int shown, int imageLength, int32_t length) {
        const int pixel = static_cast<int>(std::floor((screen - kBorder) * imageLength / shown));
        return AreaFootprint(std::clamp(pixel, 0, imageLength - 1), length, imageLength);
    };
    const AreaFootprint across = footprint(widgetPoint.x(), fittedSize_.width(), imageSize.width(), area.width);
    const AreaFootprint down = footprint(widgetPoint.y(), fittedSize_.height(), imageSize.height(), area.height);
    return {across.first(), down.first(), across.last() - across.first() + 1, down.last() - down.first() + 1};
}

bool CanvasWidget::ToCanvasPoint(QPointF widgetPoint, int32_t& x, int32_t& y) const {
    // The widget pixel that holds the exact position. On a dense screen a position falls
    // between whole widget pixels; rounding would give half the device pixels to the
    // neighbouring canvas pixel.
    const QPoint pixel(static_cast<int>(std::floor(widgetPoint.x())), static_cast<int>(std::floor(widgetPoint.y())));
    // The view clips the canvas: a point over a hidden part is over another control.
    if (!visibleRegion().contains(pixel)) return false;
    // Inside the shown drawing area the exact position always falls in one of its pixels.
    if (ShowsReduced() && !DrawingAreaOnWidget().contains(pixel)) return false;
    CanvasCoordinates(widgetPoint, x, y);
    return true;
}

bool CanvasWidget::ToHeldCanvasPoint(QPointF widgetPoint, int32_t& x, int32_t& y) const {
    if (!model_.HoldsPointer()) return false;
    CanvasCoordinates(widgetPoint, x, y);
    return true;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    int32_t x, y;
    if (event->button() == Qt::LeftButton && ToCanvasPoint(event->position(), x, y)) {
        model_.HandlePress(x, y, ShownBlock(event->position(), x, y));
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    int32_t x, y;
    if (event->button() != Qt::LeftButton) return;
    if (ToCanvasPoint(event->position(), x, y) || ToHeldCanvasPoint(event->position(), x, y)) {
        model_.HandleRelease(x, y, ShownBlock(event->position(), x, y));
    }
    ShowExactlyOnceLetGo();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    int32_t x, y;
    if (ToCanvasPoint(event->position(), x, y) || ToHeldCanvasPoint(event->position(), x, y)) {
        model_.HandleMove(x, y, (event->buttons() & Qt::LeftButton) != 0, ShownBlock(event->position(), x, y));
    }
    // A move without the button ends a drag whose release never reached the canvas.
    ShowExactlyOnceLetGo();
}

void CanvasWidget::ShowExactlyOnceLetGo() {
    if (!model_.HoldsPointer() && scaledImage_.HasRoughParts()) update();
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    if (!WheelOverView(event)) event->ignore();
}

bool CanvasWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalBar_ && event->type() == QEvent::Wheel) {
        return WheelOverHorizontalBar(static_cast<QWheelEvent*>(event));
    }
    if (watched == view_) {
        switch (event->type()) {
            case QEvent::Wheel: return WheelOverView(static_cast<QWheelEvent*>(event));
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: return DropOnView(event);
            case QEvent::Resize: UpdatePlacement(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CanvasWidget::WheelOverView(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Towards the user enlarges: up is actual size, down fits the whole canvas.
        if (angle.y() != 0) SetDisplayScale(angle.y() > 0 ? DisplayScale::ActualSize : DisplayScale::Fit);
        event->accept();
        return true;
    }
    // Shift turns an ordinary wheel sideways; a tilting wheel is sideways by itself.
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || angle.x() != 0;
    const bool scrolled = sideways ? ScrollByWheel(horizontalBar_, angle.x() != 0 ? angle.x() : angle.y())
                                   : verticalBar_ != nullptr && verticalBar_->isVisible() &&
                                         ScrollByWheel(verticalBar_, angle.y());
    if (scrolled) event->accept();
    return scrolled;
}

bool CanvasWidget::WheelOverHorizontalBar(QWheelEvent* event) {
    // The bar's own step is one column, far too fine for a wheel over a large photo.
    const QPoint angle = event->angleDelta();
    if (!ScrollByWheel(horizontalBar_, angle.x() != 0 ? angle.x() : angle.y())) return false;
    event->accept();
    return true;
}

QString CanvasWidget::DroppedFile(const QMimeData* data) const {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !takesFileNamed) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QFileInfo file(url.toLocalFile());
    return file.isFile() && takesFileNamed(file.filePath()) ? file.filePath() : QString();
}

QStringList CanvasWidget::DroppedPhotos(const QMimeData* data) const {
    if (data == nullptr || !data->hasUrls() || !takesFileNamed || !onPhotosDropped) return {};
    QStringList photos;
    bool folder = false;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo file(url.toLocalFile());
        if (file.isDir()) {
            folder = true;
            photos << file.filePath();
        } else if (file.isFile() && takesFileNamed(file.filePath())) {
            photos << file.filePath();
        }
    }
    return folder || photos.size() > 1 ? photos : QStringList();
}

bool CanvasWidget::DropOnView(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    // Entering and moving only ask whether the drop would be taken.
    const bool taken = event->type() == QEvent::Drop
                           ? DropFiles(drop->mimeData(), drop->modifiers())
                           : !DroppedFile(drop->mimeData()).isEmpty() || !DroppedPhotos(drop->mimeData()).isEmpty();
    if (taken) {
        // Always a copy: a move, which Shift proposes, would let the source delete the
        // user's file once it is dropped.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
    } else {
        drop->ignore();
    }
    return true;
}

bool CanvasWidget::DropFiles(const QMimeData* data, Qt::KeyboardModifiers modifiers) {
    if (const QString file = DroppedFile(data); !file.isEmpty() && onFileDropped) {
        onFileDropped(file, (modifiers & Qt::ShiftModifier) != 0);
        return true;
    }
    const QStringList photos = DroppedPhotos(data);
    if (photos.isEmpty()) return false;
    onPhotosDropped(photos);
    return true;
}

}  // namespace quorvane
