#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/area_weights.h"
#include "canvas/canvas_geometry.h"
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
    // Computes the stale parts again from `canvas`.
    void Refresh(const CompositionCanvas& canvas);

private:
    static constexpr int kWeightBits = 12;

    // Scratch kept between refreshes: canvas rows rendered 1:1, and the same rows
    // already averaged across. One set for each thread that refreshes.
    struct Scratch {
        std::vector<uint8_t> band;
        std::vector<uint32_t> acrossSums;
        std::vector<uint32_t> total;
    };

    void RefreshRect(const CompositionCanvas& canvas, const CanvasRect& rect);
    // Rows `firstRow` to `lastRow` of `rect`, written through `pixels`.
    void RefreshRows(const CompositionCanvas& canvas, const CanvasRect& rect, int32_t firstRow, int32_t lastRow,
                     uint8_t* pixels, Scratch& scratch) const;

    AxisWeights<uint32_t> columns_, rows_;
    std::unique_ptr<uint8_t[]> pixels_;
    RectUnion stale_;
    Scratch scratch_, helperScratch_;
};

}  // namespace quorvane
