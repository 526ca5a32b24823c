#pragma once

#include <QPoint>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "canvas/canvas_events.h"
#include "canvas/composition_canvas.h"
#include "scaled_canvas_image.h"

namespace quorvane {

// The composition canvas on screen. It owns the canvas model, shows what the model
// renders inside a one-pixel border, and turns pointer input into the model's press,
// release and move handling.
//
// Two display scales. At actual size one canvas pixel is one screen pixel: the model's
// left and top are positions on the page, the widget lives inside the view that frames
// it and is clipped to it, and a vertical scroll bar (when given one) reaches the rows
// below the view. Fitted, the whole drawing area is shrunk into the view from its
// top-left corner (never enlarged), drawn from an area-averaged image that is kept up
// to date where the model changed. In both, canvas coordinates stay the model's: only
// this widget maps between the screen and the canvas.
class CanvasWidget : public QWidget, private CanvasRepaintSink {
public:
    enum class DisplayScale { ActualSize, Fit };

    // `view` is the widget the canvas is shown in; `viewPositionOnPage` is where that
    // view sits on the page the model's position refers to.
    CanvasWidget(QWidget* view, QPoint viewPositionOnPage, const QString& name, uint32_t backgroundColour);
    ~CanvasWidget() override;

    CompositionCanvas& model() { return model_; }
    const CompositionCanvas& model() const { return model_; }

    DisplayScale displayScale() const { return displayScale_; }
    void SetDisplayScale(DisplayScale scale);
    // Screen pixels per canvas pixel as shown now: 1 at actual size and for a canvas
    // that fits anyway, below 1 for a fitted larger one.
    double ShownScale() const;

    // The bar that scrolls the view vertically at actual size; it is shown at the view's
    // right edge only while the canvas is taller than the view.
    void SetVerticalScrollBar(QScrollBar* bar);
    // The bar that scrolls the view sideways. The wheel over the view turns it while
    // Shift is held or the wheel is tilted; over the bar itself it always does.
    void SetHorizontalScrollBar(QScrollBar* bar);

    // How many canvas columns the view shows side by side at actual size: its width
    // inside its frame, less the vertical bar while that is shown.
    int ViewColumns() const;
    // Heard whenever ViewColumns changes: the view was resized or the vertical bar
    // came or went.
    std::function<void()> onViewColumnsChanged;

    // The canvas is shown shrunk: fitted, and larger than the view.
    bool ShowsReduced() const;
    // Heard whenever ShowsReduced changes.
    std::function<void()> onShowsReducedChanged;
    // A picture file dropped on the view, always taken as a copy; `asWatermark` when
    // Shift was held.
    std::function<void(const QString& fileName, bool asWatermark)> onFileDropped;
    // Which files a drop may bring, told by their names; without it none.
    std::function<bool(const QString& fileName)> takesFileNamed;
    // Folders, or several picture files, dropped on the view: photos to mark all at once.
    // A folder comes whatever it holds; of the files only those takesFileNamed agrees to.
    std::function<void(const QStringList& paths)> onPhotosDropped;
    // What a drop on the view does with its data: true when it carried one file that
    // takesFileNamed agrees to, which then went to onFileDropped, or folders or several
    // such files, which went to onPhotosDropped.
    bool DropFiles(const QMimeData* data, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Wheel and drops anywhere over the view, also where the canvas does not reach.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CanvasAreaChanged(const CanvasRect& area) override;
    void CanvasGeometryChanged() override;
    void UpdatePlacement();
    void UpdateVerticalScrollBar();
    QRect DrawingAreaOnWidget() const;
    // The canvas pixel under the pointer when it is over a visible part of the canvas.
    bool ToCanvasPoint(QPointF widgetPoint, int32_t& x, int32_t& y) const;
    // The pointer's canvas coordinates wherever it is, while the model holds the pointer
    // after a press on the canvas; the widget keeps receiving the pointer meanwhile.
    bool ToHeldCanvasPoint(QPointF widgetPoint, int32_t& x, int32_t& y) const;
    // Canvas coordinates of a position on the widget, also beyond the drawing area.
    void CanvasCoordinates(QPointF widgetPoint, int32_t& x, int32_t& y) const;
    // The canvas pixels that the screen pixel at a position on the widget shows: the
    // block its area average is made of while reduced, else the canvas pixel (x, y).
    CanvasRect ShownBlock(QPointF widgetPoint, int32_t x, int32_t y) const;
    // The fitted picture's size: as many pixels as the screen has device pixels for,
    // but never more than the canvas has.
    QSize ScaledImageSize() const;
    void PaintScaled(QPainter& painter, const QRegion& dirty);
    // Once the pointer no longer holds the canvas, what a drag showed roughly is painted
    // again, exactly.
    void ShowExactlyOnceLetGo();
    bool WheelOverView(QWheelEvent* event);
    bool WheelOverHorizontalBar(QWheelEvent* event);
    bool DropOnView(QEvent* event);
    // The one local file a drag carries, when it is one the view takes.
    QString DroppedFile(const QMimeData* data) const;
    // The folders and picture files a drag carries, when they are a folder or more than
    // one picture: a single picture is DroppedFile's.
    QStringList DroppedPhotos(const QMimeData* data) const;

    CompositionCanvas model_;
    QWidget* view_;
    QPoint viewPositionOnPage_;
    DisplayScale displayScale_ = DisplayScale::ActualSize;
    QPointer<QScrollBar> verticalBar_;
    QPointer<QScrollBar> horizontalBar_;
    int32_t verticalOffset_ = 0;
    int viewColumns_ = 0;
    // Size of the drawing area as shown fitted: its own size when it fits the view.
    QSize fittedSize_;
    bool showsReduced_ = false;
    // The fitted picture, kept while at actual size so that switching back costs only
    // what changed in between; rebuilt when the drawing area's size or the screen's
    // pixel density changes.
    ScaledCanvasImage scaledImage_;
    qreal scaledImageRatio_ = 0;
};

}  // namespace quorvane
