/*
 * Checks how FrameOutput fits a photo into the output, shrinking it so its longer side is at most
 * maxSide (0 leaves it as is) without ever enlarging it, and centring it on a square canvas when
 * square is set. It also checks that ScaleLayout shrinks a mark's position and zoom by the same
 * factor and leaves its transparency alone.
 */
#include <gtest/gtest.h>

#include "batch/output_frame.h"

namespace quorvane {
namespace {

TEST(OutputFrame, ShrinksToTheLongerSideAndCentresOnASquare) {
    struct Case {
        int32_t width, height, maxSide;
        bool square;
        int32_t photoWidth, photoHeight, outputWidth, outputHeight, left, top;
    };
    // Worked cases: 4000 x 3000 with maxSide 1200 becomes 1200 x 900 on a 1200 square, so top =
    // (1200 - 900) / 2 = 150. In 3000 x 4001, 1001 pixels of padding split into 500 on the left
    // and 501 on the right.
    const Case cases[] = {
        {4000, 3000, 0, false, 4000, 3000, 4000, 3000, 0, 0},
        {4000, 3000, 1200, false, 1200, 900, 1200, 900, 0, 0},
        {3000, 4000, 1200, false, 900, 1200, 900, 1200, 0, 0},
        {800, 600, 1200, false, 800, 600, 800, 600, 0, 0},      // never enlarged
        {1200, 900, 1200, false, 1200, 900, 1200, 900, 0, 0},   // exactly the limit
        {4000, 3000, 1200, true, 1200, 900, 1200, 1200, 0, 150},
        {3000, 4001, 0, true, 3000, 4001, 4001, 4001, 500, 0},  // odd padding: the extra pixel right
        {5000, 2, 100, false, 100, 1, 100, 1, 0, 0},           // a sliver keeps one pixel
    };
    for (const Case& c : cases) {
        BatchOptions options;
        options.maxSide = c.maxSide;
        options.square = c.square;
        const OutputFrame frame = FrameOutput(options, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(frame.photoWidth, c.photoWidth);
        EXPECT_EQ(frame.photoHeight, c.photoHeight);
        EXPECT_EQ(frame.output.width, c.outputWidth);
        EXPECT_EQ(frame.output.height, c.outputHeight);
        EXPECT_EQ(frame.output.left, c.left);
        EXPECT_EQ(frame.output.top, c.top);
        EXPECT_EQ(frame.resized(), c.photoWidth != c.width);
        EXPECT_EQ(frame.padded(), c.square && c.width != c.height);
    }
}

TEST(OutputFrame, TheMarkShrinksWithThePhotoAndKeepsItsPlace) {
    const WatermarkLayout full{400, 300, 1500, 20};
    const WatermarkLayout scaled = ScaleLayout(full, 0.3);
    EXPECT_EQ(scaled.left, 120);
    EXPECT_EQ(scaled.top, 90);
    EXPECT_EQ(scaled.zoom, 450);
    EXPECT_EQ(scaled.transparency, 20);
    // 1 x 0.1 would round to a zoom of 0, but a scaled zoom is expected to stay at least 1.
    EXPECT_EQ(ScaleLayout({0, 0, 1, 0}, 0.1).zoom, 1);
}

}  // namespace
}  // namespace quorvane
