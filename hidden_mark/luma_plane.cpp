/*
 * Builds and smooths float luminance planes. ShrunkLuma shrinks a picture by area averaging:
 * AreaSpans lists, for each output column and each output row, the source pixels it covers and
 * their weights. Each covered source row is then weighted and summed into its output row, so
 * columns and rows are handled separably. BoxMean averages square windows in the same separable
 * way, using prefix sums across rows and then down columns.
 */
#include "luma_plane.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

// The source pixels a target pixel covers along one axis, with their weights.
struct Span {
    int32_t first;
    std::vector<float> weights;
};

// Each target pixel covers the interval [t * scale, (t + 1) * scale) of source pixels. Each source
// pixel's weight is the part of that interval it overlaps, divided by scale, so a span's weights
// add up to 1. With from 5 and to 2 (scale 2.5), target 0 takes 0.4, 0.4, 0.2 from pixels 0..2 and
// target 1 takes 0.2, 0.4, 0.4 from pixels 2..4.
std::vector<Span> AreaSpans(int32_t from, int32_t to) {
    std::vector<Span> spans(to);
    const double scale = static_cast<double>(from) / to;
    for (int32_t t = 0; t < to; ++t) {
        const double begin = t * scale, end = (t + 1) * scale;
        Span& span = spans[t];
        span.first = static_cast<int32_t>(std::floor(begin));
        // ceil(end) - 1 adds no zero-weight pixel when end is a whole number, and the clamp keeps
        // the last span inside the source if end rounds slightly above from.
        const int32_t last = std::min<int32_t>(from - 1, static_cast<int32_t>(std::ceil(end)) - 1);
        for (int32_t s = span.first; s <= last; ++s)
            span.weights.push_back(static_cast<float>((std::min<double>(end, s + 1) - std::max<double>(begin, s)) / scale));
    }
    return spans;
}

}  // namespace

LumaPlane ShrunkLuma(const Picture& picture, int32_t maxSide) {
    const int32_t longer = std::max(picture.width(), picture.height());
    // The scale is below 1 only for pictures larger than maxSide; 4000 x 3000 with maxSide 1000
    // gives 0.25 and a 1000 x 750 plane.
    const double scale = longer > maxSide ? static_cast<double>(maxSide) / longer : 1.0;
    LumaPlane out;
    out.width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(picture.width() * scale)));
    // Each side keeps at least 1; a 5000 x 3 picture at maxSide 1000 rounds 0.6 to a height of 1.
    out.height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(picture.height() * scale)));
    out.values.assign(static_cast<size_t>(out.width) * out.height, 0.0f);
    const std::vector<Span> columns = AreaSpans(picture.width(), out.width);
    const std::vector<Span> rows = AreaSpans(picture.height(), out.height);
    std::vector<float> line(out.width);
    for (int32_t y = 0; y < out.height; ++y) {
        float* target = &out.values[static_cast<size_t>(y) * out.width];
        // The output row starts at zero and sums the column-weighted source rows times their row
        // weights; both sets of weights add to 1, so the result is the area mean.
        for (size_t r = 0; r < rows[y].weights.size(); ++r) {
            const uint8_t* source = picture.row(rows[y].first + static_cast<int32_t>(r));
            const float rowWeight = rows[y].weights[r];
            for (int32_t x = 0; x < out.width; ++x) {
                const Span& span = columns[x];
                float sum = 0;
                const uint8_t* pixel = source + static_cast<size_t>(span.first) * Picture::kBytesPerPixel;
                for (float weight : span.weights) {
                    sum += weight * PixelLuma(pixel);
                    pixel += Picture::kBytesPerPixel;
                }
                target[x] += rowWeight * sum;
            }
        }
    }
    return out;
}

LumaPlane BoxMean(const LumaPlane& plane, int32_t radius) {
    const int32_t w = plane.width, h = plane.height;
    LumaPlane across{w, h, std::vector<float>(plane.values.size())};
    // One buffer is reused for both passes. prefix[0] is never written and stays 0, and double
    // sums keep long rows from losing precision.
    std::vector<double> prefix(std::max(w, h) + 1);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) prefix[x + 1] = prefix[x] + plane.at(x, y);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t a = std::max(0, x - radius), b = std::min(w, x + radius + 1);
            // The window is cut at the edges and divided by the values actually inside it, so with
            // radius 1, x = 0 averages two values. Because a cut square's count is the product of
            // its row count and column count, the two passes give the true mean.
            across.at(x, y) = static_cast<float>((prefix[b] - prefix[a]) / (b - a));
        }
    }
    LumaPlane out{w, h, std::vector<float>(plane.values.size())};
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) prefix[y + 1] = prefix[y] + across.at(x, y);
        for (int32_t y = 0; y < h; ++y) {
            const int32_t a = std::max(0, y - radius), b = std::min(h, y + radius + 1);
            out.at(x, y) = static_cast<float>((prefix[b] - prefix[a]) / (b - a));
        }
    }
    return out;
}

}  // namespace quorvane
