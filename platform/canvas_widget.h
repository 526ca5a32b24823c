#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "canvas/canvas_events.h"
#include "canvas/composition_canvas.h"

namespace quorvane {

// The composition canvas on screen. It owns the canvas model, shows exactly what the
// model renders (the same pixels as a snapshot of the area) inside a one-pixel border,
// and turns pointer input into the model's press, release and move handling.
//
// The model's left and top are positions on the page; the widget itself lives inside
// the view that frames it and is clipped to it, so only what can be seen is drawn.
class CanvasWidget : public QWidget, private CanvasRepaintSink {
public:
    // `view` is the widget the canvas is shown in; `viewPositionOnPage` is where that
    // view sits on the page the model's position refers to.
    CanvasWidget(QWidget* view, QPoint viewPositionOnPage, const QString& name, uint32_t backgroundColour);
    ~CanvasWidget() override;

    CompositionCanvas& model() { return model_; }
    const CompositionCanvas& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void CanvasAreaChanged(const CanvasRect& area) override;
    void CanvasGeometryChanged() override;
    QRect DrawingAreaOnWidget() const;
    // The pointer's canvas coordinates when it is over a visible part of the canvas.
    bool ToCanvasPoint(QPoint widgetPoint, int32_t& x, int32_t& y) const;

    CompositionCanvas model_;
    QPoint viewPositionOnPage_;
};

}  // namespace quorvane
