#include "canvas/span_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "canvas/pixel_blend.h"

namespace quorvane {
namespace {

TEST(SpanBlendTest, FillWritesTheColourValueAsBlueGreenRed) {
    std::vector<uint8_t> row(3 * 4);
    FillRow(row.data(), 3, 0x00112233, 9);
    EXPECT_EQ(row, (std::vector<uint8_t>{0x11, 0x22, 0x33, 9, 0x11, 0x22, 0x33, 9, 0x11, 0x22, 0x33, 9}));
}

// The chunked copy path must give what blending pixel by pixel gives, wherever the
// opaque runs start and end and whatever the span's length.
TEST(SpanBlendTest, AgreesWithPixelByPixelBlending) {
    std::mt19937 random(7);
    for (int32_t weight : {-255, -40, 0, 3, 128, 254, 255}) {
        for (int32_t count : {0, 1, 7, 8, 9, 16, 37}) {
            std::vector<uint8_t> source(size_t(count) * 4), below(size_t(count) * 4);
            for (uint8_t& byte : source) byte = uint8_t(random());
            for (uint8_t& byte : below) byte = uint8_t(random());
            for (int32_t i = 0; i < count; ++i) {
                // Mostly opaque, with transparent pixels sprinkled in.
                uint32_t pick = random() % 4;
                source[i * 4 + 3] = pick < 2 ? 0 : pick == 2 ? 255 : uint8_t(random());
            }
            for (int32_t i = 0; i < count; ++i) below[i * 4 + 3] = 200;

            std::vector<uint8_t> expected = below;
            for (int32_t i = 0; i < count; ++i) BlendPixel(&expected[i * 4], &source[i * 4], weight);
            std::vector<uint8_t> actual = below;
            BlendSpan(actual.data(), source.data(), count, weight, 200);
            EXPECT_EQ(actual, expected) << "weight " << weight << " count " << count;
        }
    }
}

}  // namespace
}  // namespace quorvane
