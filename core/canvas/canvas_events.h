#pragma once

#include <cstdint>

#include "canvas/canvas_geometry.h"

namespace quorvane {

// The four events the canvas raises from pointer input, in canvas coordinates.
// Implemented by the editor; the canvas calls them synchronously.
class CanvasEventSink {
public:
    virtual ~CanvasEventSink() = default;
    // (x, y) is where the press was: a drag measures its way from there.
    virtual void ObjectPressed(int32_t objectId, int32_t x, int32_t y) = 0;
    virtual void ObjectReleased(int32_t objectId, int32_t pressedObjectId) = 0;
    virtual void PointerLeftObject(int32_t objectId, int32_t pressedObjectId) = 0;
    virtual void PointerMoved(int32_t x, int32_t y, int32_t pressedObjectId) = 0;
};

// Whoever shows the canvas learns here which part of the drawing area must be drawn
// again; the screen side implements it, the model never paints by itself.
class CanvasRepaintSink {
public:
    virtual ~CanvasRepaintSink() = default;
    // `area` is in canvas coordinates and may reach beyond the drawing area.
    virtual void CanvasAreaChanged(const CanvasRect& area) = 0;
    // The outer position or size changed.
    virtual void CanvasGeometryChanged() = 0;
};

}  // namespace quorvane
