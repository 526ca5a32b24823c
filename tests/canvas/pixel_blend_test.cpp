#include "canvas/pixel_blend.h"

#include <gtest/gtest.h>

#include <cstring>

#include "canvas/mul_div.h"

namespace quorvane {
namespace {

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndFailsLikeTheDesktopOne) {
    struct Case {
        int32_t a, b, c, expected;
    } cases[] = {
        {250, 2, 1000, 1},     {250, 1, 1000, 0},   {5, 1, 2, 3},          {-5, 1, 2, -3},
        {5, -1, 2, -3},        {1, 255, 100, 3},    {50, 255, 100, 128},   {100, 255, 100, 255},
        {7, 3, 0, -1},         {INT32_MAX, 2, 1, -1}, {INT32_MAX, 2, 2, INT32_MAX}, {-7, -3, 2, 11},
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(PixelBlendTest, ObjectWeightIsThePercentOf255) {
    EXPECT_EQ(ObjectBlendWeight(0), 0);
    EXPECT_EQ(ObjectBlendWeight(1), 3);
    EXPECT_EQ(ObjectBlendWeight(50), 128);
    EXPECT_EQ(ObjectBlendWeight(100), 255);
    // Unclamped percents decide every pixel the same way as their true weight would.
    EXPECT_EQ(ObjectBlendWeight(150), 255);
    EXPECT_EQ(ObjectBlendWeight(-150), -255);
    EXPECT_EQ(ObjectBlendWeight(-20), -51);
}

// Every source byte, destination byte and combined weight o = T + t against the
// formula written out with the general MulDiv.
TEST(PixelBlendTest, MatchesTheFormulaForEveryByteAndWeight) {
    long mismatches = 0;
    for (int o = -1; o <= 256; ++o) {
        // What each destination byte becomes under this o, for every source byte minus
        // destination byte; worked out once per o, which keeps the 16.9 million
        // comparisons cheap in unoptimised and sanitised builds too.
        int32_t change[511];
        for (int delta = -255; delta <= 255; ++delta)
            change[delta + 255] = o <= 0 ? delta : o >= 255 ? 0 : MulDiv(delta, 255 - o, 255);
        // Three (source, destination) pairs per call, one in each colour channel, so
        // that a mixed-up channel shows too.
        for (int first = 0; first < 65536; first += 3) {
            uint8_t source[4] = {0, 0, 0, 0}, pixel[4] = {0, 0, 0, 77}, expected[4] = {0, 0, 0, 77};
            for (int c = 0; c < 3; ++c) {
                int pair = (first + c) & 0xFFFF, s = pair >> 8, d = pair & 0xFF;
                source[c] = uint8_t(s);
                pixel[c] = uint8_t(d);
                expected[c] = uint8_t(d + change[s - d + 255]);
            }
            BlendPixel(pixel, source, o);
            if (std::memcmp(pixel, expected, 4) != 0 && mismatches++ < 5)
                ADD_FAILURE() << "o=" << o << " pairs from " << first << ": got " << int(pixel[0]) << ","
                              << int(pixel[1]) << "," << int(pixel[2]) << "," << int(pixel[3]) << " expected "
                              << int(expected[0]) << "," << int(expected[1]) << "," << int(expected[2]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PixelBlendTest, PixelTransparencyAddsToTheObjectWeight) {
    struct Case {
        int32_t weight;
        uint8_t t;
        uint8_t expected;  // of a 255 source over 0
    } cases[] = {
        {3, 0, 252}, {3, 251, 1}, {3, 252, 0}, {0, 255, 0}, {-100, 100, 255}, {-100, 120, 235}, {255, 0, 0},
    };
    for (const Case& c : cases) {
        const uint8_t source[4] = {255, 255, 255, c.t};
        uint8_t pixel[4] = {0, 0, 0, 0};
        BlendPixel(pixel, source, c.weight);
        EXPECT_EQ(pixel[0], c.expected) << "weight " << c.weight << " t " << int(c.t);
    }
}

}  // namespace
}  // namespace quorvane
