#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "canvas/canvas_events.h"
#include "canvas/canvas_geometry.h"
#include "canvas/object_template.h"
#include "canvas/zoomed_picture_cache.h"
#include "picture/picture.h"
#include "result/result.h"
#include "storage/byte_block.h"

namespace quorvane {

// One picture on the canvas.
struct CanvasObject {
    int32_t id = 0;
    int32_t left = 0;
    int32_t top = 0;
    SharedPicture picture;   // as taken from the template
    int32_t zoomX = 1000;
    int32_t zoomY = 1000;
    int32_t transparency = 0;  // percent, stored unclamped
    int32_t layer = 0;
    bool visible = true;
    SharedPicture rendered;  // picture resampled to the zoomed size; null when that size is empty
};

// The canvas's one-pixel border lies inside its outer size, on every side.
inline constexpr int32_t kCanvasBorder = 1;

// The outer side of a canvas whose drawing area is `drawingSide` pixels long: a canvas
// sized to a picture this way shows, and saves, exactly the picture.
constexpr int32_t CanvasOuterSide(int32_t drawingSide) { return drawingSide + 2 * kCanvasBorder; }

// The sprite canvas of the editor: picture objects on layers, blended with their
// transparency into a drawing area that sits inside a one-pixel border.
class CompositionCanvas {
public:
    // `backgroundColour` is a 0x00BBGGRR colour value (the platform's face colour).
    explicit CompositionCanvas(uint32_t backgroundColour);

    void SetEventSink(CanvasEventSink* sink) { eventSink_ = sink; }
    uint32_t backgroundColour() const { return backgroundColour_; }
    void SetRepaintSink(CanvasRepaintSink* sink) { repaintSink_ = sink; }

    // Outer geometry, like any control: the border lies inside it, so the drawing area
    // is 2 pixels narrower and lower than the outer size.
    int32_t left() const { return left_; }
    int32_t top() const { return top_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    void SetLeft(int32_t left);
    void SetTop(int32_t top);
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    CanvasRect drawingArea() const;

    // Object operations. An id that names no object (0 included) does nothing and the
    // getters answer 0.
    int32_t CreateObject(const ObjectTemplate& source, int32_t left, int32_t top, bool visible);
    void RemoveObject(int32_t id);
    // Removes every object named in `ids` in one pass over the objects, however many
    // there are; ids that name no object are passed over.
    void RemoveObjects(std::span<const int32_t> ids);
    void SetObjectTransparency(int32_t id, int32_t percent);
    void SetObjectLayer(int32_t id, int32_t layer);
    void SetObjectZoom(int32_t id, int32_t zoomX, int32_t zoomY);
    void SetObjectZoom(int32_t id, int32_t zoom) { SetObjectZoom(id, zoom, zoom); }
    int32_t GetObjectLeft(int32_t id) const;
    int32_t GetObjectTop(int32_t id) const;
    int32_t GetObjectWidth(int32_t id) const;
    int32_t GetObjectHeight(int32_t id) const;
    const CanvasObject* FindObject(int32_t id) const;
    // Objects in drawing order, bottom first.
    const std::vector<CanvasObject>& objects() const { return objects_; }

    // The object whose rendered pixel at (x, y) has t < 255, topmost first; 0 for none.
    int32_t ObjectAt(int32_t x, int32_t y) const { return ObjectInArea({x, y, 1, 1}); }
    // The topmost object that ObjectAt would answer for any pixel of `area`; 0 for none.
    int32_t ObjectInArea(const CanvasRect& area) const;

    // Renders `region` (clipped to the drawing area) into `target`, whose first row
    // receives the region's top row; `stride` may be negative to fill rows bottom-up.
    // Each pixel is written as B, G, R, `fourthByte`. Returns the clipped region.
    // Snapshot and the on-screen canvas both draw through this, so they always agree.
    CanvasRect RenderRegion(const CanvasRect& region, uint8_t* target, ptrdiff_t stride, uint8_t fourthByte,
                            std::optional<uint32_t> backgroundColour = std::nullopt) const;

    // The region as a 32-bit bottom-up BMP file image; empty when the region lies
    // outside the drawing area. Throws std::bad_alloc when the image cannot be held in
    // memory, std::length_error when it is beyond the BMP's 32-bit size fields (4 GB).
    ByteBlock Snapshot(int32_t x, int32_t y, int32_t width, int32_t height,
                       std::optional<uint32_t> backgroundColour = std::nullopt) const;

    // The same bytes as Snapshot, handed to `sink` in bands of rows in file order (header
    // first, then the bottom row upward), so that a file can be written without ever
    // holding the whole image. Stops at the first failure of `sink` and returns it; an
    // empty region hands nothing to `sink`. `sink` runs on the calling thread while the
    // next band is rendered on another.
    using SnapshotSink = std::function<Status(std::span<const uint8_t>)>;
    Status StreamSnapshot(int32_t x, int32_t y, int32_t width, int32_t height, const SnapshotSink& sink,
                          std::optional<uint32_t> backgroundColour = std::nullopt) const;

    // Pointer input in canvas coordinates. Points outside the drawing area raise nothing,
    // except while the canvas holds the pointer: then a move out there is over no object
    // and reported at the nearest point of the drawing area, and the release counts.
    void HandlePress(int32_t x, int32_t y) { HandlePress(x, y, {x, y, 1, 1}); }
    void HandleRelease(int32_t x, int32_t y) { HandleRelease(x, y, {x, y, 1, 1}); }
    void HandleMove(int32_t x, int32_t y, bool leftButtonDown) { HandleMove(x, y, leftButtonDown, {x, y, 1, 1}); }
    // The same for a view that shows the canvas shrunk: there one screen pixel is the
    // average of `shownBlock`, and a mark whose ink shows in that pixel must be under the
    // pointer although most of the block, the pixel at (x, y) too, lies in the gaps
    // between its strokes. The pointer is over the object ObjectInArea finds in the block;
    // (x, y), where a drag measures from, stays the canvas pixel the pointer falls in.
    void HandlePress(int32_t x, int32_t y, const CanvasRect& shownBlock);
    void HandleRelease(int32_t x, int32_t y, const CanvasRect& shownBlock);
    void HandleMove(int32_t x, int32_t y, bool leftButtonDown, const CanvasRect& shownBlock);
    // From a left-button press over the drawing area until the button is let go, so that
    // a quick hand does not lose what it pressed by leaving the canvas.
    bool HoldsPointer() const { return pressedObject_ != 0; }

private:
    CanvasObject* FindMutable(int32_t id);
    void InsertInDrawingOrder(CanvasObject object);
    // Tells the repaint sink that `area` must be drawn again; nothing when it is empty.
    // Called once the model is consistent, as the sink may draw at once.
    void AreaChanged(const CanvasRect& area) const;
    void GeometryChanged() const;
    bool InDrawingArea(int32_t x, int32_t y) const;

    uint32_t backgroundColour_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int32_t nextId_ = 1;
    std::vector<CanvasObject> objects_;
    int32_t pressedObject_ = 0;
    int32_t hoveredObject_ = 0;
    CanvasEventSink* eventSink_ = nullptr;
    CanvasRepaintSink* repaintSink_ = nullptr;
    ZoomedPictureCache zoomCache_;
};

}  // namespace quorvane
