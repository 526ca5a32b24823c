/*
 * Scales a picture of B, G, R, t pixels to a new size one direction at a time, where t is
 * transparency and opacity is 255 - t. ComputeAxisWeights gives each direction its source ranges
 * and weights. ScaledRows weights one source row's colours by opacity, applies the horizontal
 * weights to it, and keeps the two most recent results. ResamplePicture then sums those rows with
 * the vertical weights for each output row and divides the colour sums by the opacity sum.
 */
#include "canvas/resample.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "canvas/area_weights.h"

namespace quorvane {
namespace {

// Area averaging where a direction shrinks (or keeps its length: each output pixel is
// then its source pixel); where it grows, bilinear between the two source pixels around
// each output pixel's centre.
AxisWeights<float> ComputeAxisWeights(int32_t sourceLength, int32_t outputLength) {
    if (outputLength <= sourceLength) return AreaWeights(sourceLength, outputLength);
    AxisWeights<float> axis;
    axis.sourceLength = sourceLength;
    axis.first.reserve(outputLength);
    // offset starts at 0 and gains one entry per output, so the weights of output i sit between
    // offset[i] and offset[i + 1].
    axis.offset.reserve(size_t(outputLength) + 1);
    axis.offset.push_back(0);
    double scale = double(sourceLength) / outputLength;
    for (int32_t out = 0; out < outputLength; ++out) {
        // Source 2 to output 4 (scale 0.5): output 1 centres at 0.25, giving first 0 with weights
        // 0.75 and 0.25. Output 3 centres at 1.25, clamped to 1, giving first 1 with the single
        // weight 1.
        double centre = std::clamp((out + 0.5) * scale - 0.5, 0.0, double(sourceLength - 1));
        int32_t first = static_cast<int32_t>(centre);
        double fraction = centre - first;
        axis.first.push_back(first);
        axis.weights.push_back(static_cast<float>(1.0 - fraction));
        // The second weight is left out only at the last source pixel; the clamp makes its
        // fraction 0 there, so the one weight is 1.
        if (first + 1 < sourceLength) axis.weights.push_back(static_cast<float>(fraction));
        axis.offset.push_back(axis.weights.size());
    }
    return axis;
}

// Source rows scaled horizontally, opacity-weighted: per pixel B*a, G*a, R*a, a with
// a = 255 - t. Output rows ask for source rows in rising order and neighbours share at
// most two, so the last two are kept.
class ScaledRows {
public:
    ScaledRows(const Picture& source, const AxisWeights<float>& horizontal, int32_t width)
        : source_(source), horizontal_(horizontal), width_(width), weighted_(size_t(source.width()) * 4) {
        for (Slot& slot : slots_) slot.pixels.resize(size_t(width) * 4);
    }

    // The returned row stays valid until a later call scales another row into the same slot, so
    // callers read it before asking for a new row.
    const float* Row(int32_t y) {
        for (Slot& slot : slots_) {
            if (slot.row == y) {
                slot.lastUse = ++clock_;
                return slot.pixels.data();
            }
        }
        // Replaces the slot used longest ago; unused slots have lastUse 0 and row -1, and slot 0
        // wins a tie.
        Slot& slot = slots_[0].lastUse <= slots_[1].lastUse ? slots_[0] : slots_[1];
        Scale(y, slot.pixels.data());
        slot.row = y;
        slot.lastUse = ++clock_;
        return slot.pixels.data();
    }

private:
    struct Slot {
        int32_t row = -1;
        uint64_t lastUse = 0;
        std::vector<float> pixels;
    };

    void Scale(int32_t y, float* out) {
        const uint8_t* in = source_.row(y);
        for (int32_t x = 0; x < source_.width(); ++x, in += 4) {
            float opacity = float(255 - in[3]);
            float* w = weighted_.data() + size_t(x) * 4;
            w[0] = in[0] * opacity;
            w[1] = in[1] * opacity;
            w[2] = in[2] * opacity;
            w[3] = opacity;
        }
        for (int32_t x = 0; x < width_; ++x) {
            const float* weights = horizontal_.of(x);
            const float* from = weighted_.data() + size_t(horizontal_.first[x]) * 4;
            float sum[4] = {0, 0, 0, 0};
            for (int32_t k = 0; k < horizontal_.count(x); ++k, from += 4)
                for (int c = 0; c < 4; ++c) sum[c] += weights[k] * from[c];
            std::copy(sum, sum + 4, out + size_t(x) * 4);
        }
    }

    const Picture& source_;
    const AxisWeights<float>& horizontal_;
    int32_t width_;
    std::vector<float> weighted_;
    Slot slots_[2];
    uint64_t clock_ = 0;
};

// Rounds half up by adding 0.5 and truncating, within 0 to 255: 127.6 gives 128 and any negative
// value gives 0.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

}  // namespace

std::shared_ptr<Picture> ResamplePicture(const Picture& source, int32_t width, int32_t height) {
    AxisWeights<float> horizontal = ComputeAxisWeights(source.width(), width);
    AxisWeights<float> vertical = ComputeAxisWeights(source.height(), height);
    ScaledRows rows(source, horizontal, width);
    std::shared_ptr<Picture> result = Picture::Allocate(width, height);
    std::vector<float> sum(size_t(width) * 4);

    for (int32_t y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* weights = vertical.of(y);
        for (int32_t k = 0; k < vertical.count(y); ++k) {
            const float* row = rows.Row(vertical.first[y] + k);
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += weights[k] * row[i];
        }
        uint8_t* out = result->row(y);
        for (int32_t x = 0; x < width; ++x, out += 4) {
            const float* pixel = sum.data() + size_t(x) * 4;
            // An opacity that rounds to 0 gives black at t = 255, which keeps the division below
            // away from a near-zero sum.
            uint8_t opacity = ToByte(pixel[3]);
            if (opacity == 0) {
                out[0] = out[1] = out[2] = 0;
            } else {
                // Undoes the weighting: half an opaque pixel of 200 plus half a clear one gives
                // 25500 over 127.5, so 200 again, at opacity byte 128.
                for (int c = 0; c < 3; ++c) out[c] = ToByte(pixel[c] / pixel[3]);
            }
            out[3] = static_cast<uint8_t>(255 - opacity);
        }
    }
    return result;
}

}  // namespace quorvane
