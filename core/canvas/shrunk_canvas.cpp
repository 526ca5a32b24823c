#include "canvas/shrunk_canvas.h"

#include <algorithm>
#include <thread>

namespace quorvane {

namespace {

// Canvas rows rendered at once: a few megabytes, so a band stays near the cache while
// it is averaged.
constexpr size_t kBandBytes = size_t{4} << 20;
// Refreshes covering more canvas pixels than this are split between two threads.
constexpr int64_t kSplitSourcePixels = 1'000'000;

}  // namespace

void ShrunkCanvas::Reset(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height) {
    columns_ = FixedPointAreaWeights(sourceWidth, width, kWeightBits);
    rows_ = FixedPointAreaWeights(sourceHeight, height, kWeightBits);
    pixels_ = std::make_unique_for_overwrite<uint8_t[]>(stride() * size_t(height));
    stale_.Clear();
    stale_.Add({0, 0, width, height});
}

CanvasRect ShrunkCanvas::PixelsShowing(const CanvasRect& area) const {
    if (area.empty() || !pixels_) return {};
    const OutputRange across = OutputsCovering(columns_.sourceLength, width(), area.x, area.right());
    const OutputRange down = OutputsCovering(rows_.sourceLength, height(), area.y, area.bottom());
    if (across.last < across.first || down.last < down.first) return {};
    return {across.first, down.first, across.last - across.first + 1, down.last - down.first + 1};
}

void ShrunkCanvas::Refresh(const CompositionCanvas& canvas) {
    const std::vector<CanvasRect> stale = stale_.Rects();
    stale_.Clear();
    for (const CanvasRect& rect : stale) RefreshRect(canvas, rect);
}

void ShrunkCanvas::RefreshRect(const CompositionCanvas& canvas, const CanvasRect& rect) {
    const int32_t top = rect.y, bottom = rect.y + rect.height - 1;
    const int32_t right = rect.x + rect.width - 1;
    const int64_t sourcePixels =
        int64_t{columns_.end(right) - columns_.first[rect.x]} * (rows_.end(bottom) - rows_.first[top]);
    if (sourcePixels < kSplitSourcePixels || rect.height < 2) {
        RefreshRows(canvas, rect, top, bottom, pixels_.get(), scratch_);
        return;
    }
    // A whole photo (a new picture, a new scale) is shrunk on two cores: each takes half
    // of the rows. The canvas is only read meanwhile, and each thread writes its own rows.
    const int32_t split = top + rect.height / 2;
    std::thread helper([&] { RefreshRows(canvas, rect, split, bottom, pixels_.get(), helperScratch_); });
    RefreshRows(canvas, rect, top, split - 1, pixels_.get(), scratch_);
    helper.join();
}

void ShrunkCanvas::RefreshRows(const CompositionCanvas& canvas, const CanvasRect& rect, int32_t firstRow,
                               int32_t lastRow, uint8_t* pixels, Scratch& scratch) const {
    const int32_t sourceLeft = columns_.first[rect.x];
    const int32_t sourceWidth = columns_.end(rect.x + rect.width - 1) - sourceLeft;
    const int32_t outputWidth = rect.width;
    const size_t sourceRowBytes = size_t(sourceWidth) * 4;
    const int32_t bandRows = static_cast<int32_t>(std::max<size_t>(kBandBytes / sourceRowBytes, 1));
    const uint32_t* columnWeights = columns_.weights.data();

    for (int32_t outTop = firstRow; outTop <= lastRow;) {
        // As many output rows as fit in one band of canvas rows (at least one).
        const int32_t sourceTop = rows_.first[outTop];
        int32_t outBottom = outTop;
        while (outBottom < lastRow && rows_.end(outBottom + 1) - sourceTop <= bandRows) ++outBottom;
        const int32_t sourceRows = rows_.end(outBottom) - sourceTop;

        scratch.band.resize(sourceRowBytes * size_t(sourceRows));
        scratch.acrossSums.resize(size_t(outputWidth) * 3 * size_t(sourceRows));
        canvas.RenderRegion({sourceLeft, sourceTop, sourceWidth, sourceRows}, scratch.band.data(),
                            static_cast<ptrdiff_t>(sourceRowBytes), 0xFF);

        // Across first: it shrinks each row to the output's width before the rows meet.
        for (int32_t r = 0; r < sourceRows; ++r) {
            const uint8_t* row = scratch.band.data() + sourceRowBytes * size_t(r);
            uint32_t* sums = scratch.acrossSums.data() + size_t(outputWidth) * 3 * size_t(r);
            for (int32_t x = 0; x < outputWidth; ++x) {
                const int32_t out = rect.x + x;
                const uint8_t* pixel = row + size_t(columns_.first[out] - sourceLeft) * 4;
                const uint32_t* weight = columnWeights + columns_.offset[out];
                uint32_t b = 0, g = 0, red = 0;
                for (int32_t k = columns_.count(out); k > 0; --k, pixel += 4, ++weight) {
                    b += *weight * pixel[0];
                    g += *weight * pixel[1];
                    red += *weight * pixel[2];
                }
                sums[x * 3] = b;
                sums[x * 3 + 1] = g;
                sums[x * 3 + 2] = red;
            }
        }

        // Then down. Each sum is at most 255 << (2 * kWeightBits), which fits 32 bits.
        std::vector<uint32_t>& total = scratch.total;
        total.resize(size_t(outputWidth) * 3);
        for (int32_t out = outTop; out <= outBottom; ++out) {
            std::fill(total.begin(), total.end(), 0u);
            const uint32_t* weight = rows_.of(out);
            for (int32_t k = 0; k < rows_.count(out); ++k) {
                const uint32_t* sums =
                    scratch.acrossSums.data() + size_t(outputWidth) * 3 * size_t(rows_.first[out] + k - sourceTop);
                for (size_t i = 0; i < total.size(); ++i) total[i] += weight[k] * sums[i];
            }
            uint8_t* target = pixels + stride() * size_t(out) + size_t(rect.x) * 4;
            constexpr uint32_t kHalf = 1u << (2 * kWeightBits - 1);
            for (int32_t x = 0; x < outputWidth; ++x, target += 4) {
                for (int c = 0; c < 3; ++c)
                    target[c] = static_cast<uint8_t>((total[x * 3 + c] + kHalf) >> (2 * kWeightBits));
                target[3] = 0xFF;
            }
        }
        outTop = outBottom + 1;
    }
}

}  // namespace quorvane
