#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "canvas/composition_canvas.h"

namespace quorvane {

// The canvas's drawing area shrunk into a smaller image for display, each image pixel the
// area average of the canvas pixels it covers. The image is built from RenderRegion, the
// one path the canvas draws through, and kept up to date piece by piece: only the image
// pixels over a changed canvas rectangle are computed again, so moving a watermark costs
// about the watermark's area, not the photo's.
class ScaledCanvasImage {
public:
    // Forgets everything: the drawing area of `sourceSize` is to be shown in an image of
    // `imageSize` (no larger than the source in either direction), all of it stale.
    void Reset(QSize sourceSize, QSize imageSize);
    QSize sourceSize() const { return {columns_.sourceLength, rows_.sourceLength}; }
    const QImage& image() const { return image_; }

    // The image pixels that show any pixel of `area` (canvas coordinates).
    QRect ImageRectOf(const CanvasRect& area) const;
    // Marks what shows `area` as stale.
    void Invalidate(const CanvasRect& area);
    bool HasStaleParts() const { return !stale_.isEmpty(); }
    // Computes the stale parts again from `canvas`.
    void Refresh(const CompositionCanvas& canvas);

private:
    // Area-averaging weights along one direction, in fixed point: the weights of each
    // output pixel add up to exactly 1 << kWeightBits.
    struct Axis {
        int32_t sourceLength = 0;
        std::vector<int32_t> first;     // first source pixel of each output pixel
        std::vector<uint32_t> offset;   // start of its weights; one extra entry at the end
        std::vector<uint32_t> weights;

        int32_t size() const { return static_cast<int32_t>(first.size()); }
        int32_t count(int32_t out) const { return static_cast<int32_t>(offset[out + 1] - offset[out]); }
        int32_t end(int32_t out) const { return first[out] + count(out); }
    };
    static constexpr int kWeightBits = 12;
    static Axis MakeAxis(int32_t sourceLength, int32_t outputLength);
    static void OutputRange(const Axis& axis, int64_t from, int64_t to, int32_t& first, int32_t& last);

    // Scratch kept between refreshes: canvas rows rendered 1:1, and the same rows
    // already averaged across. One set for each thread that refreshes.
    struct Scratch {
        std::vector<uint8_t> band;
        std::vector<uint32_t> acrossSums;
        std::vector<uint32_t> total;
    };

    void RefreshRect(const CompositionCanvas& canvas, const QRect& rect);
    // Output rows `outTop` to `outBottom` of `rect`, written through `pixels`.
    void RefreshRows(const CompositionCanvas& canvas, const QRect& rect, int32_t outTop, int32_t outBottom,
                     uchar* pixels, Scratch& scratch) const;

    Axis columns_, rows_;
    QImage image_;
    QRegion stale_;
    Scratch scratch_, helperScratch_;
};

}  // namespace quorvane
