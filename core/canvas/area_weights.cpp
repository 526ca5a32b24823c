/*
 * Builds per-axis tables for area-averaging a source run down to fewer output pixels.
 * AreaFootprint places one output pixel on the source. Tabulate walks the output pixels, records
 * each one's first source pixel and where its weights start, and lets a weighing function append
 * the weights. Float weights are coverage fractions. Fixed-point weights are steps of a rounded
 * running total, so each pixel's weights sum to exactly one.
 */
#include "canvas/area_weights.h"

#include <cmath>

namespace quorvane {
namespace {

// The table of every output pixel's footprint, `weigh` turning one footprint into its
// weights, first to last.
template <typename Weight, typename Weigh>
AxisWeights<Weight> Tabulate(int32_t sourceLength, int32_t outputLength, Weigh weigh) {
    AxisWeights<Weight> axis;
    axis.sourceLength = sourceLength;
    axis.first.reserve(size_t(outputLength));
    axis.offset.reserve(size_t(outputLength) + 1);
    axis.offset.push_back(0);
    for (int32_t out = 0; out < outputLength; ++out) {
        const AreaFootprint footprint(out, sourceLength, outputLength);
        axis.first.push_back(footprint.first());
        weigh(footprint, axis.weights);
        axis.offset.push_back(axis.weights.size());
    }
    return axis;
}

}  // namespace

// Example: shrinking 10 into 4 gives length 2.5, so output 1 spans 2.5 to 5.0, first is 2 and last
// is ceil(5.0) - 1 = 4; clamping end to sourceLength keeps the last pixel inside the source.
AreaFootprint::AreaFootprint(int32_t out, int32_t sourceLength, int32_t outputLength)
    : length_(double(sourceLength) / outputLength),
      start_(out * length_),
      end_(std::min((out + 1) * length_, double(sourceLength))),
      first_(static_cast<int32_t>(start_)),
      last_(std::min(static_cast<int32_t>(std::ceil(end_)), sourceLength) - 1) {}

AxisWeights<float> AreaWeights(int32_t sourceLength, int32_t outputLength) {
    return Tabulate<float>(sourceLength, outputLength, [](const AreaFootprint& footprint, std::vector<float>& weights) {
        for (int32_t s = footprint.first(); s <= footprint.last(); ++s)
            weights.push_back(static_cast<float>(footprint.Covered(s) / footprint.length()));
    });
}

AxisWeights<uint32_t> FixedPointAreaWeights(int32_t sourceLength, int32_t outputLength, int bits) {
    const uint32_t one = 1u << bits;
    return Tabulate<uint32_t>(sourceLength, outputLength, [one](const AreaFootprint& footprint, std::vector<uint32_t>& weights) {
        // Rounded weights would not add up to one; the running total is rounded instead.
        double covered = 0;
        uint32_t given = 0;
        for (int32_t s = footprint.first(); s <= footprint.last(); ++s) {
            covered += footprint.Covered(s);
            const uint32_t total =
                s == footprint.last() ? one : static_cast<uint32_t>(std::lround(covered / footprint.length() * one));
            weights.push_back(total - given);
            given = total;
        }
    });
}

OutputRange OutputsCovering(int32_t sourceLength, int32_t outputLength, int64_t from, int64_t to) {
    from = std::clamp<int64_t>(from, 0, sourceLength);
    to = std::clamp<int64_t>(to, 0, sourceLength);
    const int64_t outputs = outputLength;
    // The first output rounds down and the last rounds up. For 10 into 4 and the source run 3 to
    // 5, the first is 3*4/10 = 1 and the last is (20+9)/10 - 1 = 1, so only output 1 is returned.
    return {static_cast<int32_t>(from * outputs / sourceLength),
            static_cast<int32_t>(std::min(outputs, (to * outputs + sourceLength - 1) / sourceLength)) - 1};
}

}  // namespace quorvane
