#include "scaled_canvas_image.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace quorvane {

namespace {

// Canvas rows rendered at once: a few megabytes, so a band stays near the cache while
// it is averaged.
constexpr size_t kBandBytes = size_t{4} << 20;
// Refreshes covering more canvas pixels than this are split between two threads.
constexpr int64_t kSplitSourcePixels = 1'000'000;

}  // namespace

ScaledCanvasImage::Axis ScaledCanvasImage::MakeAxis(int32_t sourceLength, int32_t outputLength) {
    Axis axis;
    axis.sourceLength = sourceLength;
    axis.first.reserve(size_t(outputLength));
    axis.offset.reserve(size_t(outputLength) + 1);
    axis.offset.push_back(0);
    const double scale = double(sourceLength) / outputLength;
    constexpr uint32_t kOne = 1u << kWeightBits;
    for (int32_t out = 0; out < outputLength; ++out) {
        const double start = out * scale;
        const double end = std::min((out + 1) * scale, double(sourceLength));
        const int32_t first = static_cast<int32_t>(start);
        const int32_t last = std::min(static_cast<int32_t>(std::ceil(end)), sourceLength) - 1;
        axis.first.push_back(first);
        // Rounded weights would not add up to one; the running total is rounded instead,
        // so that they do exactly and a flat colour stays exactly that colour.
        double covered = 0;
        uint32_t given = 0;
        for (int32_t s = first; s <= last; ++s) {
            covered += std::min(end, s + 1.0) - std::max(start, double(s));
            const uint32_t total = s == last ? kOne : static_cast<uint32_t>(std::lround(covered / scale * kOne));
            axis.weights.push_back(total - given);
            given = total;
        }
        axis.offset.push_back(static_cast<uint32_t>(axis.weights.size()));
    }
    return axis;
}

void ScaledCanvasImage::Reset(QSize sourceSize, QSize imageSize) {
    columns_ = MakeAxis(sourceSize.width(), imageSize.width());
    rows_ = MakeAxis(sourceSize.height(), imageSize.height());
    image_ = QImage(imageSize, QImage::Format_RGB32);
    stale_ = QRegion(image_.rect());
}

void ScaledCanvasImage::OutputRange(const Axis& axis, int64_t from, int64_t to, int32_t& first, int32_t& last) {
    // Output pixel j covers source [j * s, (j + 1) * s) with s = source / output length.
    const int64_t outputs = axis.size();
    from = std::clamp<int64_t>(from, 0, axis.sourceLength);
    to = std::clamp<int64_t>(to, 0, axis.sourceLength);
    first = static_cast<int32_t>(from * outputs / axis.sourceLength);
    last = static_cast<int32_t>(std::min(outputs, (to * outputs + axis.sourceLength - 1) / axis.sourceLength)) - 1;
}

QRect ScaledCanvasImage::ImageRectOf(const CanvasRect& area) const {
    if (area.empty() || image_.isNull()) return {};
    int32_t left, right, top, bottom;
    OutputRange(columns_, area.x, area.right(), left, right);
    OutputRange(rows_, area.y, area.bottom(), top, bottom);
    if (right < left || bottom < top) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void ScaledCanvasImage::Invalidate(const CanvasRect& area) { stale_ += ImageRectOf(area); }

void ScaledCanvasImage::Refresh(const CompositionCanvas& canvas) {
    const QRegion stale = stale_;
    stale_ = QRegion();
    for (const QRect& rect : stale) RefreshRect(canvas, rect);
}

void ScaledCanvasImage::RefreshRect(const CompositionCanvas& canvas, const QRect& rect) {
    // Pixel rows are written through one pointer taken here, so the threads below never
    // touch the image object itself.
    uchar* pixels = image_.bits();
    const int64_t sourcePixels =
        int64_t{columns_.end(rect.right()) - columns_.first[rect.left()]} * (rows_.end(rect.bottom()) - rows_.first[rect.top()]);
    if (sourcePixels < kSplitSourcePixels || rect.height() < 2) {
        RefreshRows(canvas, rect, rect.top(), rect.bottom(), pixels, scratch_);
        return;
    }
    // A whole photo (a new picture, a new scale) is shrunk on two cores: each takes half
    // of the output rows. The canvas is only read meanwhile.
    const int32_t split = rect.top() + rect.height() / 2;
    std::thread helper([&] { RefreshRows(canvas, rect, split, rect.bottom(), pixels, helperScratch_); });
    RefreshRows(canvas, rect, rect.top(), split - 1, pixels, scratch_);
    helper.join();
}

void ScaledCanvasImage::RefreshRows(const CompositionCanvas& canvas, const QRect& rect, int32_t firstRow,
                                    int32_t lastRow, uchar* pixels, Scratch& scratch) const {
    const int32_t sourceLeft = columns_.first[rect.left()];
    const int32_t sourceWidth = columns_.end(rect.right()) - sourceLeft;
    const int32_t outputWidth = rect.width();
    const size_t sourceRowBytes = size_t(sourceWidth) * 4;
    const int32_t bandRows = static_cast<int32_t>(std::max<size_t>(kBandBytes / sourceRowBytes, 1));
    const uint32_t* columnWeights = columns_.weights.data();
    const qsizetype bytesPerLine = image_.bytesPerLine();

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
                const int32_t out = rect.left() + x;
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
            const uint32_t* weight = rows_.weights.data() + rows_.offset[out];
            for (int32_t k = 0; k < rows_.count(out); ++k) {
                const uint32_t* sums =
                    scratch.acrossSums.data() + size_t(outputWidth) * 3 * size_t(rows_.first[out] + k - sourceTop);
                for (size_t i = 0; i < total.size(); ++i) total[i] += weight[k] * sums[i];
            }
            auto* target = reinterpret_cast<QRgb*>(pixels + bytesPerLine * out) + rect.left();
            constexpr uint32_t kHalf = 1u << (2 * kWeightBits - 1);
            for (int32_t x = 0; x < outputWidth; ++x) {
                target[x] = qRgb(static_cast<int>((total[x * 3 + 2] + kHalf) >> (2 * kWeightBits)),
                                 static_cast<int>((total[x * 3 + 1] + kHalf) >> (2 * kWeightBits)),
                                 static_cast<int>((total[x * 3] + kHalf) >> (2 * kWeightBits)));
            }
        }
        outTop = outBottom + 1;
    }
}

}  // namespace quorvane
