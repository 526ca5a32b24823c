/*
 * Keeps a shrunk copy of the composition canvas, each shrunk pixel an area average of canvas
 * pixels, and updates it rectangle by rectangle. Reset builds fixed-point weights per axis and
 * marks every pixel stale. Refresh renders each stale rectangle's canvas pixels through
 * RenderRegion in bands and averages them across, then down, using two threads for large
 * rectangles. When the stale work exceeds about a frame, RefreshQuickly instead composes object
 * pictures shrunk ahead by PlaceCopies, and records those rectangles in rough_ for the next
 * Refresh to recompute exactly. stale_, rough_, copies_ and both scratch sets are the state these
 * calls share.
 */
#include "canvas/shrunk_canvas.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "canvas/pixel_blend.h"
#include "canvas/resample.h"

namespace quorvane {

namespace {

// Canvas rows rendered at once: a few megabytes, so a band stays near the cache while
// it is averaged.
constexpr size_t kBandBytes = size_t{4} << 20;
// Refreshes covering more canvas pixels than this are split between two threads.
constexpr int64_t kSplitSourcePixels = 1'000'000;
// About what an exact refresh reads in the time of one frame: beyond it a drag step is
// refreshed quickly.
constexpr int64_t kFrameSourcePixels = 2'000'000;

}  // namespace

void ShrunkCanvas::Reset(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height) {
    columns_ = FixedPointAreaWeights(sourceWidth, width, kWeightBits);
    rows_ = FixedPointAreaWeights(sourceHeight, height, kWeightBits);
    // The buffer starts uninitialised; because the whole area is then stale, the next Refresh
    // writes every pixel.
    pixels_ = std::make_unique_for_overwrite<uint8_t[]>(stride() * size_t(height));
    stale_.Clear();
    rough_.Clear();
    stale_.Add({0, 0, width, height});
}

CanvasRect ShrunkCanvas::PixelsShowing(const CanvasRect& area) const {
    if (area.empty() || !pixels_) return {};
    const OutputRange across = OutputsCovering(columns_.sourceLength, width(), area.x, area.right());
    const OutputRange down = OutputsCovering(rows_.sourceLength, height(), area.y, area.bottom());
    // An inverted range means no shrunk pixel covers the area, which gives an empty rectangle.
    if (across.last < across.first || down.last < down.first) return {};
    return {across.first, down.first, across.last - across.first + 1, down.last - down.first + 1};
}

void ShrunkCanvas::Refresh(const CompositionCanvas& canvas) {
    // Rough parts join the stale ones, so an exact refresh also replaces what RefreshQuickly
    // composed.
    for (const CanvasRect& rect : rough_.Rects()) stale_.Add(rect);
    rough_.Clear();
    // The list is copied and cleared before any work is done, so stale_ is empty when the call
    // returns.
    const std::vector<CanvasRect> stale = stale_.Rects();
    stale_.Clear();
    int64_t sourcePixels = 0;
    for (const CanvasRect& rect : stale) {
        sourcePixels += SourcePixels(rect);
        RefreshRect(canvas, rect);
    }
    // The returned places are not used here. The call matters for its effect on copies_, which
    // starts the shrunk pictures a later RefreshQuickly will need.
    if (sourcePixels > kFrameSourcePixels) PlaceCopies(canvas);
}

void ShrunkCanvas::RefreshQuickly(const CompositionCanvas& canvas) {
    const std::vector<CanvasRect> stale = stale_.Rects();
    stale_.Clear();
    int64_t sourcePixels = 0;
    for (const CanvasRect& rect : stale) sourcePixels += SourcePixels(rect);
    // Small enough for one frame: computed exactly, and nothing is added to rough_.
    if (sourcePixels <= kFrameSourcePixels) {
        for (const CanvasRect& rect : stale) RefreshRect(canvas, rect);
        return;
    }
    std::vector<BlendLayer> layers;
    for (ShrunkPlace& place : PlaceCopies(canvas)) {
        // get() on the shared future waits if the copy is still being made; copies_ keeps the
        // picture alive until the next PlaceCopies.
        place.layer.picture = copies_[place.copy].shrunk.get().get();
        layers.push_back(place.layer);
    }
    std::vector<BlendLayer> inRect;
    for (const CanvasRect& rect : stale) {
        inRect.clear();
        // Each layer is taken by value, so clipping it to this rectangle leaves its full area for
        // the next rectangle.
        for (BlendLayer layer : layers) {
            layer.area = layer.area.Intersect(rect);
            if (!layer.area.empty()) inRect.push_back(layer);
        }
        ComposeLayers(rect, inRect, pixels_.get() + stride() * size_t(rect.y) + size_t(rect.x) * 4,
                      static_cast<ptrdiff_t>(stride()), canvas.backgroundColour(), 0xFF);
        rough_.Add(rect);
    }
}

std::vector<ShrunkCanvas::ShrunkPlace> ShrunkCanvas::PlaceCopies(const CompositionCanvas& canvas) {
    const double scaleX = double(width()) / sourceWidth();
    const double scaleY = double(height()) / sourceHeight();
    const CanvasRect whole{0, 0, width(), height()};
    std::vector<ShrunkCopy> used;
    std::vector<ShrunkPlace> places;
    for (const CanvasObject& object : canvas.objects()) {
        const int32_t weight = ObjectBlendWeight(object.transparency);
        // Leaves out invisible objects, objects with no rendered picture, and objects whose weight
        // is 255 or more.
        if (!object.visible || !object.rendered || weight >= 255) continue;
        // One size for every object showing the same picture, so that tiles share one
        // copy; the photo, filling the drawing area, fills the shrunk one.
        const auto shrunkLength = [](int32_t length, double scale) {
            // Never below one pixel: a 2-pixel picture at scale 0.2 rounds to 0 and becomes 1,
            // while 3000 pixels give 600.
            return std::max<int32_t>(1, static_cast<int32_t>(std::lround(length * scale)));
        };
        const int32_t shrunkWidth = shrunkLength(object.rendered->width(), scaleX);
        const int32_t shrunkHeight = shrunkLength(object.rendered->height(), scaleY);
        const int32_t left = static_cast<int32_t>(std::lround(object.left * scaleX));
        const int32_t top = static_cast<int32_t>(std::lround(object.top * scaleY));
        // Only the placed rectangle is clipped to the shrunk canvas; left and top go into the
        // layer unclipped.
        const CanvasRect area = CanvasRect{left, top, shrunkWidth, shrunkHeight}.Intersect(whole);
        if (area.empty()) continue;

        const auto same = [&](const ShrunkCopy& copy) {
            // lock() gives null once the picture is gone, so a copy of a freed picture never
            // matches a live object.
            return copy.width == shrunkWidth && copy.height == shrunkHeight && copy.source.lock() == object.rendered;
        };
        auto found = std::find_if(used.begin(), used.end(), same);
        if (found == used.end()) {
            auto kept = std::find_if(copies_.begin(), copies_.end(), same);
            if (kept != copies_.end()) {
                used.push_back(*kept);
            } else {
                // The picture is shared and never changes, so another thread may read it.
                auto shrink = [source = object.rendered, shrunkWidth, shrunkHeight] {
                    return SharedPicture(ResamplePicture(*source, shrunkWidth, shrunkHeight));
                };
                used.push_back({object.rendered, shrunkWidth, shrunkHeight,
                                std::async(std::launch::async, std::move(shrink)).share()});
            }
            // An index goes into places rather than the iterator, since later push_backs may move
            // the elements of used.
            found = used.end() - 1;
        }
        places.push_back({size_t(found - used.begin()), {nullptr, area, left, top, weight}});
    }
    // Copies that no object matched are dropped here; if one is still being made, releasing the
    // last shared_future of its std::async task waits for that task to finish.
    copies_ = std::move(used);
    return places;
}

int64_t ShrunkCanvas::SourcePixels(const CanvasRect& rect) const {
    const int32_t bottom = rect.y + rect.height - 1, right = rect.x + rect.width - 1;
    // Multiplies the canvas columns by the canvas rows that the rectangle's shrunk pixels read, in
    // 64 bits so a whole large photo cannot overflow.
    return int64_t{columns_.end(right) - columns_.first[rect.x]} * (rows_.end(bottom) - rows_.first[rect.y]);
}

void ShrunkCanvas::RefreshRect(const CompositionCanvas& canvas, const CanvasRect& rect) {
    const int32_t top = rect.y, bottom = rect.y + rect.height - 1;
    if (SourcePixels(rect) < kSplitSourcePixels || rect.height < 2) {
        RefreshRows(canvas, rect, top, bottom, pixels_.get(), scratch_);
        return;
    }
    // A whole photo (a new picture, a new scale) is shrunk on two cores: each takes half
    // of the rows. The canvas is only read meanwhile, and each thread writes its own rows.
    const int32_t split = top + rect.height / 2;
    // The lambda captures by reference and uses its own scratch set; joining before returning
    // keeps those references valid.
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
    // For example, 4000 canvas columns take 16000 bytes a row, so a band holds 262 rows.
    const int32_t bandRows = static_cast<int32_t>(std::max<size_t>(kBandBytes / sourceRowBytes, 1));
    const uint32_t* columnWeights = columns_.weights.data();

    for (int32_t outTop = firstRow; outTop <= lastRow;) {
        // As many output rows as fit in one band of canvas rows (at least one).
        const int32_t sourceTop = rows_.first[outTop];
        // The loop stops before an output row whose canvas rows would overflow the band. The first
        // output row is always taken, however many canvas rows it needs.
        int32_t outBottom = outTop;
        while (outBottom < lastRow && rows_.end(outBottom + 1) - sourceTop <= bandRows) ++outBottom;
        const int32_t sourceRows = rows_.end(outBottom) - sourceTop;

        scratch.band.resize(sourceRowBytes * size_t(sourceRows));
        // Only B, G and R are summed; the fourth byte is written as 0xFF at the end.
        scratch.acrossSums.resize(size_t(outputWidth) * 3 * size_t(sourceRows));
        canvas.RenderRegion({sourceLeft, sourceTop, sourceWidth, sourceRows}, scratch.band.data(),
                            static_cast<ptrdiff_t>(sourceRowBytes), 0xFF);

        // Across first: it shrinks each row to the output's width before the rows meet.
        for (int32_t r = 0; r < sourceRows; ++r) {
            const uint8_t* row = scratch.band.data() + sourceRowBytes * size_t(r);
            uint32_t* sums = scratch.acrossSums.data() + size_t(outputWidth) * 3 * size_t(r);
            for (int32_t x = 0; x < outputWidth; ++x) {
                const int32_t out = rect.x + x;
                // Each output's weights are consecutive from offset[out] and apply to consecutive
                // canvas pixels starting at first[out].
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
                // Canvas row first[out] + k, counted from the band's top row.
                const uint32_t* sums =
                    scratch.acrossSums.data() + size_t(outputWidth) * 3 * size_t(rows_.first[out] + k - sourceTop);
                for (size_t i = 0; i < total.size(); ++i) total[i] += weight[k] * sums[i];
            }
            uint8_t* target = pixels + stride() * size_t(out) + size_t(rect.x) * 4;
            // Two passes of 12-bit weights leave 24 fraction bits. Adding half of one before the
            // shift rounds to nearest, so a total of 201 << 23 becomes 101.
            constexpr uint32_t kHalf = 1u << (2 * kWeightBits - 1);
            for (int32_t x = 0; x < outputWidth; ++x, target += 4) {
                for (int c = 0; c < 3; ++c)
                    target[c] = static_cast<uint8_t>((total[x * 3 + c] + kHalf) >> (2 * kWeightBits));
                target[3] = 0xFF;
            }
        }
        // The next band starts with the first output row that this one did not cover.
        outTop = outBottom + 1;
    }
}

}  // namespace quorvane
