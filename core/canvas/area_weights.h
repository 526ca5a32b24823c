#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane {

// Where one output pixel of an area average lies on the source, along one direction.
// Shrinking `sourceLength` pixels into `outputLength` (no more), output pixel j covers
// the source from j * s to (j + 1) * s, s = sourceLength / outputLength, so that every
// source pixel counts, and each weighs as much as the output pixel covers of it.
class AreaFootprint {
public:
    AreaFootprint(int32_t out, int32_t sourceLength, int32_t outputLength);

    int32_t first() const { return first_; }
    int32_t last() const { return last_; }
    // The output pixel's length in source pixels.
    double length() const { return length_; }
    // How much of source pixel `s` (first to last) the output pixel covers; over first to
    // last these add up to length().
    double Covered(int32_t s) const { return std::min(end_, s + 1.0) - std::max(start_, double(s)); }

private:
    double length_;
    double start_;
    double end_;
    int32_t first_;
    int32_t last_;
};

// For each output pixel along one direction, the run of source pixels it draws from and
// their weights.
template <typename Weight>
struct AxisWeights {
    int32_t sourceLength = 0;
    std::vector<int32_t> first;  // first source pixel of each output pixel
    std::vector<size_t> offset;  // where its weights start in `weights`; one extra at the end
    std::vector<Weight> weights;

    int32_t size() const { return static_cast<int32_t>(first.size()); }
    int32_t count(int32_t out) const { return static_cast<int32_t>(offset[out + 1] - offset[out]); }
    int32_t end(int32_t out) const { return first[out] + count(out); }
    const Weight* of(int32_t out) const { return weights.data() + offset[out]; }
};

// Area-averaging weights as fractions of each output pixel; they add up to 1.
AxisWeights<float> AreaWeights(int32_t sourceLength, int32_t outputLength);

// The same weights in fixed point: those of each output pixel add up to exactly
// 1 << bits, so that a flat colour stays exactly that colour.
AxisWeights<uint32_t> FixedPointAreaWeights(int32_t sourceLength, int32_t outputLength, int bits);

// The output pixels `first` to `last` whose footprints reach into the source run from
// `from` to `to` (from < to; clamped to the source); last < first when none does.
struct OutputRange {
    int32_t first;
    int32_t last;
};
OutputRange OutputsCovering(int32_t sourceLength, int32_t outputLength, int64_t from, int64_t to);

}  // namespace quorvane
