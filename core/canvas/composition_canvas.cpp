/*
 * Holds the canvas model: objects in a vector kept sorted by layer, bottom first, each with a
 * zoomed rendering taken from the zoom cache, plus the outer geometry and pointer state. Every
 * mutator first updates the model and then reports the shown area it touched to the repaint sink.
 * RenderRegion clips a request to the drawing area, turns visible objects into blend layers and
 * hands them to ComposeLayers. Snapshot and StreamSnapshot render through RenderRegion into BMP
 * bytes. The pointer handlers hit-test with ObjectInArea, track pressed and hovered ids, and
 * report to the event sink.
 */
#include "canvas/composition_canvas.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "canvas/compose_layers.h"
#include "canvas/pixel_blend.h"
#include "canvas/snapshot_bmp.h"

namespace quorvane {
namespace {

// The object's full rectangle at its rendered size, whether it is visible or not. It is empty when
// there is no rendered picture, so callers that only read pixels inside a non-empty intersection
// never dereference a null rendering.
CanvasRect ObjectArea(const CanvasObject& object) {
    if (!object.rendered) return {};
    return {object.left, object.top, object.rendered->width(), object.rendered->height()};
}

// The area where the object shows anything; empty for an invisible one.
CanvasRect ShownArea(const CanvasObject& object) { return object.visible ? ObjectArea(object) : CanvasRect{}; }

}  // namespace

CompositionCanvas::CompositionCanvas(uint32_t backgroundColour) : backgroundColour_(backgroundColour) {}

// Each geometry setter notifies only on a real change, so setting the same value twice raises one
// notification.
void CompositionCanvas::SetLeft(int32_t left) {
    if (left == left_) return;
    left_ = left;
    GeometryChanged();
}

void CompositionCanvas::SetTop(int32_t top) {
    if (top == top_) return;
    top_ = top;
    GeometryChanged();
}

void CompositionCanvas::SetWidth(int32_t width) {
    if (width == width_) return;
    width_ = width;
    GeometryChanged();
}

void CompositionCanvas::SetHeight(int32_t height) {
    if (height == height_) return;
    height_ = height;
    GeometryChanged();
}

// The border is subtracted on both sides, in 64 bits so that no outer size can overflow. Any outer
// side of 2 or less gives 0; for example, width 1 gives max(1 - 2, 0) = 0, so the area is empty
// and nothing renders.
CanvasRect CompositionCanvas::drawingArea() const {
    auto inner = [](int32_t outer) {
        return static_cast<int32_t>(std::max<int64_t>(int64_t{outer} - 2 * kCanvasBorder, 0));
    };
    return {0, 0, inner(width_), inner(height_)};
}

// Copies the template's settings as they are now, so later template changes do not reach the
// object. Ids come from a counter starting at 1, so 0 never names an object. The shown area is
// read before the object is moved into the vector, and the repaint is reported after insertion, so
// the sink sees the new object.
int32_t CompositionCanvas::CreateObject(const ObjectTemplate& source, int32_t left, int32_t top, bool visible) {
    CanvasObject object;
    const int32_t id = nextId_++;
    object.id = id;
    object.left = left;
    object.top = top;
    object.picture = source.picture();
    object.zoomX = object.zoomY = source.zoom();
    object.transparency = source.transparency();
    object.layer = source.layer();
    object.visible = visible;
    object.rendered = zoomCache_.Zoom(object.picture, object.zoomX, object.zoomY);
    CanvasRect shown = ShownArea(object);
    InsertInDrawingOrder(std::move(object));
    AreaChanged(shown);
    return id;
}

void CompositionCanvas::RemoveObject(int32_t id) {
    auto found = std::find_if(objects_.begin(), objects_.end(), [id](const CanvasObject& o) { return o.id == id; });
    if (found == objects_.end()) return;
    // Read before erase, which invalidates `found`.
    CanvasRect shown = ShownArea(*found);
    objects_.erase(found);
    AreaChanged(shown);
}

// Sorting the ids lets each object be tested by binary search instead of scanning every id, and
// duplicate ids do no harm. Areas are collected during the pass and reported only after erase_if
// finishes, so the sink never sees a half-edited vector.
void CompositionCanvas::RemoveObjects(std::span<const int32_t> ids) {
    std::vector<int32_t> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<CanvasRect> shown;
    std::erase_if(objects_, [&](const CanvasObject& o) {
        if (!std::binary_search(sorted.begin(), sorted.end(), o.id)) return false;
        shown.push_back(ShownArea(o));
        return true;
    });
    for (const CanvasRect& area : shown) AreaChanged(area);
}

// The percent is stored as given, and ObjectBlendWeight clamps it at render time. Only the shown
// area is reported, so changing a hidden object raises no repaint.
void CompositionCanvas::SetObjectTransparency(int32_t id, int32_t percent) {
    CanvasObject* object = FindMutable(id);
    if (!object || object->transparency == percent) return;
    object->transparency = percent;
    AreaChanged(ShownArea(*object));
}

// The object is taken out and reinserted rather than edited in place. This keeps objects_ sorted
// by layer, which InsertInDrawingOrder's upper_bound relies on, and places the object on top of
// its new layer.
void CompositionCanvas::SetObjectLayer(int32_t id, int32_t layer) {
    auto found = std::find_if(objects_.begin(), objects_.end(), [id](const CanvasObject& o) { return o.id == id; });
    if (found == objects_.end() || found->layer == layer) return;
    CanvasObject moved = std::move(*found);
    objects_.erase(found);
    moved.layer = layer;
    CanvasRect shown = ShownArea(moved);
    InsertInDrawingOrder(std::move(moved));
    AreaChanged(shown);
}

// Non-positive zooms are ignored. Both the old and the new areas are reported, because shrinking
// leaves old pixels to clear and growing uncovers new ones.
void CompositionCanvas::SetObjectZoom(int32_t id, int32_t zoomX, int32_t zoomY) {
    CanvasObject* object = FindMutable(id);
    if (!object || zoomX <= 0 || zoomY <= 0 || (zoomX == object->zoomX && zoomY == object->zoomY)) return;
    CanvasRect before = ShownArea(*object);
    object->zoomX = zoomX;
    object->zoomY = zoomY;
    object->rendered = zoomCache_.Zoom(object->picture, zoomX, zoomY);
    CanvasRect after = ShownArea(*object);
    AreaChanged(before);
    AreaChanged(after);
}

int32_t CompositionCanvas::GetObjectLeft(int32_t id) const {
    const CanvasObject* object = FindObject(id);
    return object ? object->left : 0;
}

int32_t CompositionCanvas::GetObjectTop(int32_t id) const {
    const CanvasObject* object = FindObject(id);
    return object ? object->top : 0;
}

// Width and height come from the rendered size, so they are also 0 for an object whose zoomed size
// is empty.
int32_t CompositionCanvas::GetObjectWidth(int32_t id) const {
    const CanvasObject* object = FindObject(id);
    return object ? ObjectArea(*object).width : 0;
}

int32_t CompositionCanvas::GetObjectHeight(int32_t id) const {
    const CanvasObject* object = FindObject(id);
    return object ? ObjectArea(*object).height : 0;
}

// A linear search, since objects_ is ordered by layer, not by id.
const CanvasObject* CompositionCanvas::FindObject(int32_t id) const {
    auto found = std::find_if(objects_.begin(), objects_.end(), [id](const CanvasObject& o) { return o.id == id; });
    return found == objects_.end() ? nullptr : &*found;
}

// The const_cast only removes the const that FindObject adds, as this is called on a non-const
// canvas.
CanvasObject* CompositionCanvas::FindMutable(int32_t id) { return const_cast<CanvasObject*>(FindObject(id)); }

void CompositionCanvas::InsertInDrawingOrder(CanvasObject object) {
    // After every object whose layer is lower or equal: the newest of a layer is on top.
    auto after = std::upper_bound(objects_.begin(), objects_.end(), object.layer,
                                  [](int32_t layer, const CanvasObject& o) { return layer < o.layer; });
    // For example, with layers [0, 0, 2] a new layer-0 object goes in at index 2, after both zeros
    // and before the 2.
    objects_.insert(after, std::move(object));
}

// Walks from the top of the drawing order down and returns at the first pixel in `area` whose t is
// below 255, so the topmost such object wins. Because ids start at 1, returning 0 cannot be
// mistaken for an object.
int32_t CompositionCanvas::ObjectInArea(const CanvasRect& area) const {
    // Visibility and the transparency percent play no part: only the pixels' own t.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        const CanvasRect whole = ObjectArea(*it);
        const CanvasRect part = whole.Intersect(area);
        for (int32_t y = part.y; y < part.bottom(); ++y) {
            // Offsets into the rendered picture, at 4 bytes per pixel with t in the fourth byte.
            const uint8_t* pixel = it->rendered->row(y - whole.y) + size_t(part.x - whole.x) * 4;
            for (int32_t n = 0; n < part.width; ++n, pixel += 4)
                if (pixel[3] < 255) return it->id;
        }
    }
    return 0;
}

CanvasRect CompositionCanvas::RenderRegion(const CanvasRect& region, uint8_t* target, ptrdiff_t stride,
                                           uint8_t fourthByte, std::optional<uint32_t> backgroundColour) const {
    CanvasRect clipped = region.Intersect(drawingArea());
    if (clipped.empty()) return {};

    std::vector<BlendLayer> layers;
    for (const CanvasObject& object : objects_) {
        if (!object.visible) continue;
        int32_t weight = ObjectBlendWeight(object.transparency);
        CanvasRect area = ObjectArea(object).Intersect(clipped);
        // Objects are gathered bottom first, so they blend in drawing order. With a weight of 255
        // or more, weight + t is at least 255 and BlendPixel leaves every pixel alone, so such an
        // object is dropped here; for example, transparency 100 gives MulDiv(100, 255, 100) = 255.
        if (area.empty() || weight >= 255) continue;
        layers.push_back({object.rendered.get(), area, object.left, object.top, weight});
    }

    // An explicit background overrides the canvas colour for this call only.
    ComposeLayers(clipped, layers, target, stride, backgroundColour.value_or(backgroundColour_), fourthByte);
    return clipped;
}

ByteBlock CompositionCanvas::Snapshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                      std::optional<uint32_t> backgroundColour) const {
    CanvasRect region = CanvasRect{x, y, width, height}.Intersect(drawingArea());
    if (region.empty()) return {};
    // Rendered straight into the file image, bottom row first in memory.
    BmpImage image = AllocateBmpImage(region.width, region.height);
    // A fourthByte of 0 writes zero into each pixel's fourth byte. The image's topRow and stride
    // place each rendered row where the bottom-up file expects it.
    RenderRegion(region, image.topRow, image.stride, 0, backgroundColour);
    return std::move(image.bytes);
}

Status CompositionCanvas::StreamSnapshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const SnapshotSink& sink, std::optional<uint32_t> backgroundColour) const {
    CanvasRect region = CanvasRect{x, y, width, height}.Intersect(drawingArea());
    // An empty region returns success and writes nothing.
    if (region.empty()) return {};
    uint8_t header[kBmpHeaderSize];
    WriteBmpHeader(header, region.width, region.height);
    // A failing header write returns before any rendering starts.
    if (Status written = sink({header, kBmpHeaderSize}); !written) return written;

    // Bands of about a megabyte stay in the cache between rendering and writing.
    constexpr size_t kBandBytes = size_t{1} << 20;
    const size_t rowBytes = size_t(region.width) * 4;
    // Rows per band are a megabyte divided by the row size, clamped to at least 1 and at most the
    // region height. For example, width 1000 gives 4000-byte rows and 262 rows per band; a region
    // only 100 rows high gets 100.
    const int32_t bandRows = static_cast<int32_t>(std::clamp<size_t>(kBandBytes / rowBytes, 1, size_t(region.height)));
    ByteBlock bands[2] = {ByteBlock::Uninitialised(rowBytes * size_t(bandRows)),
                          ByteBlock::Uninitialised(rowBytes * size_t(bandRows))};
    // Renders the band whose last row is just above `bottom`, upside down, so that its
    // bytes are already in file order; returns how many bytes it filled.
    auto render = [&](int32_t bottom, ByteBlock& band) {
        // The last band may be shorter. For example, with region.y 0, height 600 and 262-row
        // bands, the bottoms 600, 338 and 76 give 262, 262 and 76 rows.
        const int32_t rows = std::min<int32_t>(bandRows, bottom - region.y);
        // With topRow at the buffer's last row and a negative stride, the band's bottom canvas row
        // lands first in memory, as the BMP stores it.
        uint8_t* topRow = band.data() + size_t(rows - 1) * rowBytes;
        RenderRegion({region.x, bottom - rows, region.width, rows}, topRow, -static_cast<ptrdiff_t>(rowBytes), 0,
                     backgroundColour);
        return rowBytes * size_t(rows);
    };

    // While the sink writes one band, a second core renders the next, so a large
    // snapshot costs little more than writing it. The canvas is only read meanwhile.
    int32_t bottom = region.bottom();
    size_t filled = render(bottom, bands[0]);
    // `current` alternates between 0 and 1; bands[current] holds `filled` bytes ready to write
    // while the other buffer is rendered.
    for (int current = 0;; current ^= 1) {
        const int32_t next = bottom - bandRows;
        size_t nextFilled = 0;
        std::exception_ptr renderFailure;
        std::thread renderer;
        if (next > region.y) {
            // The renderer writes only the other buffer, nextFilled and renderFailure, and the
            // calling thread reads these only after join.
            renderer = std::thread([&, next, current] {
                try {
                    nextFilled = render(next, bands[current ^ 1]);
                } catch (...) {
                    renderFailure = std::current_exception();
                }
            });
        }
        Status written;
        try {
            written = sink({bands[current].data(), filled});
        } catch (...) {
            // The join must come before rethrowing: destroying a joinable std::thread calls
            // std::terminate, and the renderer still uses this frame's buffers.
            if (renderer.joinable()) renderer.join();
            throw;
        }
        if (renderer.joinable()) renderer.join();
        // A sink failure takes precedence over a render failure from the same round.
        if (!written) return written;
        if (renderFailure) std::rethrow_exception(renderFailure);
        // The band just written reached region.y, so every row has been handed over.
        if (next <= region.y) return {};
        bottom = next;
        filled = nextFilled;
    }
}

bool CompositionCanvas::InDrawingArea(int32_t x, int32_t y) const {
    CanvasRect area = drawingArea();
    return x >= area.x && x < area.right() && y >= area.y && y < area.bottom();
}

// A press outside the drawing area is dropped and leaves the pointer state as it was. A press on
// empty canvas stores -1, so HoldsPointer is true either way while the sink still receives 0.
void CompositionCanvas::HandlePress(int32_t x, int32_t y, const CanvasRect& shownBlock) {
    if (!InDrawingArea(x, y)) return;
    int32_t id = ObjectInArea(shownBlock);
    // State first: the handler may process messages and see further input.
    pressedObject_ = id > 0 ? id : -1;
    if (eventSink_) eventSink_->ObjectPressed(id, x, y);
}

// Outside the area, a release counts only during a hold, and it is then over no object. A pressed
// object removed since the press is reported as -1, the same as a press on empty canvas. Clearing
// pressedObject_ before notifying ends the hold.
void CompositionCanvas::HandleRelease(int32_t x, int32_t y, const CanvasRect& shownBlock) {
    const bool inside = InDrawingArea(x, y);
    if (!inside && !HoldsPointer()) return;
    int32_t id = inside ? ObjectInArea(shownBlock) : 0;
    int32_t pressed = pressedObject_;
    if (pressed > 0 && !FindObject(pressed)) pressed = -1;
    pressedObject_ = 0;
    if (eventSink_) eventSink_->ObjectReleased(id, pressed);
}

void CompositionCanvas::HandleMove(int32_t x, int32_t y, bool leftButtonDown, const CanvasRect& shownBlock) {
    const bool inside = InDrawingArea(x, y);
    // Held outside a drawing area that has since become empty, there is no point to report.
    const bool held = leftButtonDown && HoldsPointer() && !drawingArea().empty();
    if (!inside && !held) return;
    const CanvasRect area = drawingArea();
    // For example, with an area 100 wide, x = 150 is reported as 99 and x = -5 as 0.
    const auto nearestX = static_cast<int32_t>(std::clamp<int64_t>(x, area.x, area.right() - 1));
    const auto nearestY = static_cast<int32_t>(std::clamp<int64_t>(y, area.y, area.bottom() - 1));
    // Releasing the button ends any hold. While it is held, a pressed object that has since been
    // removed becomes -1, so the hold continues over no object.
    if (!leftButtonDown)
        pressedObject_ = 0;
    else if (pressedObject_ > 0 && !FindObject(pressedObject_))
        pressedObject_ = -1;
    // A removed hovered object is forgotten silently: no leave event for it.
    if (hoveredObject_ > 0 && !FindObject(hoveredObject_)) hoveredObject_ = 0;
    int32_t below = inside ? ObjectInArea(shownBlock) : 0;
    // -1 stands for "over nothing": it never equals a hovered id and is never stored as one.
    if (below == 0) below = -1;
    // As in HandlePress, state changes before the sink runs.
    if (hoveredObject_ > 0 && hoveredObject_ != below) {
        int32_t left = hoveredObject_;
        hoveredObject_ = 0;
        if (eventSink_) eventSink_->PointerLeftObject(left, pressedObject_);
    }
    // Entering an object raises no event of its own; the object only becomes the hovered one.
    if (below > 0 && below != hoveredObject_) hoveredObject_ = below;
    if (eventSink_) eventSink_->PointerMoved(nearestX, nearestY, pressedObject_);
}

void CompositionCanvas::AreaChanged(const CanvasRect& area) const {
    if (repaintSink_ && !area.empty()) repaintSink_->CanvasAreaChanged(area);
}

void CompositionCanvas::GeometryChanged() const {
    if (repaintSink_) repaintSink_->CanvasGeometryChanged();
}

}  // namespace quorvane
