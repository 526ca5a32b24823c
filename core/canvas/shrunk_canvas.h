#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "canvas/area_weights.h"
#include "canvas/canvas_geometry.h"
#include "canvas/compose_layers.h"
#include "canvas/composition_canvas.h"
#include "canvas/rect_union.h"

namespace quorvane {

// The canvas's drawing area shrunk into fewer pixels for display, each pixel the area
// average of the canvas pixels it covers. It is built from RenderRegion, the one path the
// canvas draws through, and kept up to date piece by piece: only the pixels over a
// changed canvas rectangle are computed again, so moving a watermark costs about the
// watermark's area, not the photo's.
class ShrunkCanvas {
public:
    // Forgets everything: the drawing area of sourceWidth x sourceHeight is to be shown
    // in width x height pixels (no more than the source in either direction, at least
    // one), all of them stale.
    void Reset(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height);

    int32_t sourceWidth() const { return columns_.sourceLength; }
    int32_t sourceHeight() const { return rows_.sourceLength; }
    int32_t width() const { return columns_.size(); }
    int32_t height() const { return rows_.size(); }
    // Pixels as B, G, R, 0xFF, rows top down, `stride` bytes apart. The buffer stays in
    // place until the next Reset.
    const uint8_t* pixels() const { return pixels_.get(); }
    size_t stride() const { return size_t(width()) * 4; }

    // The shrunk pixels that show any pixel of `area` (canvas coordinates).
    CanvasRect PixelsShowing(const CanvasRect& area) const;
    // Marks what shows `area` as stale.
    void Invalidate(const CanvasRect& area) { stale_.Add(PixelsShowing(area)); }
    bool HasStaleParts() const { return !stale_.empty(); }
    // Computes the stale parts, and any rough ones, again from `canvas`, exactly.
    void Refresh(const CompositionCanvas& canvas);

    // For a view that changes at every step of a drag: where the stale parts would take
    // longer than a frame to compute exactly (a mark tiled over the whole photo), they
    // are composed instead from the objects' pictures shrunk once to this scale, each
    // placed to the nearest shrunk pixel, and kept as rough parts until the next exact
    // Refresh. Smaller stale parts are computed exactly. The shrunk pictures are started
    // off the calling thread by an exact refresh of more than a frame's worth (a new
    // photo, a new tiling), so that the first step of a drag finds them made.
    void RefreshQuickly(const CompositionCanvas& canvas);
    bool HasRoughParts() const { return !rough_.empty(); }

private:
    static constexpr int kWeightBits = 12;

    // Scratch kept between refreshes: canvas rows rendered 1:1, and the same rows
    // already averaged across. One set for each thread that refreshes.
    struct Scratch {
        std::vector<uint8_t> band;
        std::vector<uint32_t> acrossSums;
        std::vector<uint32_t> total;
    };

    // An object's picture at this scale, made once on a thread of its own for as long as
    // the objects keep showing it.
    struct ShrunkCopy {
        std::weak_ptr<const Picture> source;
        int32_t width = 0;
        int32_t height = 0;
        std::shared_future<SharedPicture> shrunk;
    };
    // Where an object shows at this scale, and which of copies_ it shows.
    struct ShrunkPlace {
        size_t copy;
        BlendLayer layer;
    };

    // How many canvas pixels the exact refresh of `rect` (shrunk pixels) reads.
    int64_t SourcePixels(const CanvasRect& rect) const;
    void RefreshRect(const CompositionCanvas& canvas, const CanvasRect& rect);
    // The visible objects at this scale. Copies not made yet are started, and those no
    // object shows any more are let go.
    std::vector<ShrunkPlace> PlaceCopies(const CompositionCanvas& canvas);
    // Rows `firstRow` to `lastRow` of `rect`, written through `pixels`.
    void RefreshRows(const CompositionCanvas& canvas, const CanvasRect& rect, int32_t firstRow, int32_t lastRow,
                     uint8_t* pixels, Scratch& scratch) const;

    AxisWeights<uint32_t> columns_, rows_;
    std::unique_ptr<uint8_t[]> pixels_;
    RectUnion stale_;
    RectUnion rough_;
    std::vector<ShrunkCopy> copies_;
    Scratch scratch_, helperScratch_;
};

}  // namespace quorvane
