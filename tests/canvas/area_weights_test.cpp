#include "canvas/area_weights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvane {
namespace {

struct Lengths {
    int32_t source;
    int32_t output;
};
// Even and uneven ratios, one to one, a whole side into one pixel, and the fitted view's
// shrink of a 24-megapixel photo's width.
const Lengths kLengths[] = {{4, 2}, {3, 2}, {10, 4}, {7, 5}, {9, 9}, {1000, 1}, {5, 3}, {6000, 546}, {1101, 400}};

// Every source pixel counts, and as much as any other: the footprints tile the source in
// order, and the weights each source pixel gets add up to output / source.
TEST(AreaWeightsTest, FootprintsTileTheSourceAndWeighEverySourcePixelAlike) {
    for (const auto [source, output] : kLengths) {
        SCOPED_TRACE(testing::Message() << source << " into " << output);
        const AxisWeights<float> weights = AreaWeights(source, output);
        ASSERT_EQ(weights.size(), output);
        EXPECT_EQ(weights.first[0], 0);
        EXPECT_EQ(weights.end(output - 1), source);
        std::vector<double> received(size_t(source), 0.0);
        for (int32_t out = 0; out < output; ++out) {
            if (out > 0) {
                EXPECT_GE(weights.first[out], weights.end(out - 1) - 1) << "neighbours share at most one pixel";
                EXPECT_LE(weights.first[out], weights.end(out - 1)) << "no source pixel is skipped";
            }
            double sum = 0;
            for (int32_t k = 0; k < weights.count(out); ++k) {
                sum += weights.of(out)[k];
                received[size_t(weights.first[out] + k)] += weights.of(out)[k];
            }
            EXPECT_NEAR(sum, 1.0, 1e-5) << "output " << out;
        }
        for (int32_t s = 0; s < source; ++s) EXPECT_NEAR(received[size_t(s)], double(output) / source, 1e-5) << s;
    }
}

// The fixed-point table is the same footprints with weights that add up to exactly one,
// each within one step of the exact share.
TEST(AreaWeightsTest, FixedPointWeightsAddUpToExactlyOneAndFollowTheShares) {
    constexpr int kBits = 12;
    for (const auto [source, output] : kLengths) {
        SCOPED_TRACE(testing::Message() << source << " into " << output);
        const AxisWeights<float> shares = AreaWeights(source, output);
        const AxisWeights<uint32_t> fixed = FixedPointAreaWeights(source, output, kBits);
        ASSERT_EQ(fixed.first, shares.first);
        ASSERT_EQ(fixed.offset, shares.offset);
        for (int32_t out = 0; out < output; ++out) {
            uint32_t sum = 0;
            for (int32_t k = 0; k < fixed.count(out); ++k) {
                sum += fixed.of(out)[k];
                EXPECT_LE(std::abs(double(fixed.of(out)[k]) - shares.of(out)[k] * (1 << kBits)), 1.0);
            }
            EXPECT_EQ(sum, 1u << kBits) << "output " << out;
        }
    }
}

// What a change of source pixels reaches: every output pixel that gives one of them
// weight, so that recomputing those brings the output up to date, and no other.
TEST(AreaWeightsTest, OutputsCoveringASourceRunAreAllThatWeighIt) {
    for (const auto [source, output] : kLengths) {
        SCOPED_TRACE(testing::Message() << source << " into " << output);
        const AxisWeights<uint32_t> fixed = FixedPointAreaWeights(source, output, 12);
        for (int32_t s = 0; s < source; s += std::max(1, source / 200)) {
            const OutputRange reached = OutputsCovering(source, output, s, s + 1);
            for (int32_t out = 0; out < output; ++out) {
                const int32_t k = s - fixed.first[out];
                const bool inFootprint = k >= 0 && k < fixed.count(out);
                const bool isReached = reached.first <= out && out <= reached.last;
                if (inFootprint && fixed.of(out)[k] > 0) {
                    EXPECT_TRUE(isReached) << "source " << s << ", output " << out;
                }
                if (isReached) {
                    EXPECT_TRUE(inFootprint) << "source " << s << ", output " << out;
                }
            }
        }
    }
    // Clamped to the source; nothing for a run beside it.
    const OutputRange whole = OutputsCovering(10, 4, -50, 50);
    EXPECT_EQ(whole.first, 0);
    EXPECT_EQ(whole.last, 3);
    for (const auto& [from, to] : {std::pair<int64_t, int64_t>{-5, 0}, {10, 20}}) {
        const OutputRange none = OutputsCovering(10, 4, from, to);
        EXPECT_LT(none.last, none.first) << from << ".." << to;
    }
}

}  // namespace
}  // namespace quorvane
