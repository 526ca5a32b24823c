/*
 * Tests RotatePicture and RotatedSize. Quarter turns must move every whole pixel, transparency
 * byte included. Other angles give a bounding box that holds the turned corners, soft partly
 * transparent edges, and colour not darkened by transparent neighbours. The last test places a
 * turned picture on a CompositionCanvas, where its transparent corners must not be found by
 * ObjectAt while its middle is.
 */
#include "canvas/rotate_picture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "test_pictures.h"

namespace quorvane {
namespace {

using testing_pictures::Bgrt;
using testing_pictures::MakePicture;
using testing_pictures::SolidPicture;

// Pixels told apart by their blue byte: 1 2 3 over 4 5 6.
SharedPicture Numbered() {
    // Each pixel has a different transparency byte, so the whole-pixel check in the quarter-turn
    // test also catches a transparency left behind.
    return MakePicture(3, 2, {{1, 0, 0, 0}, {2, 0, 0, 10}, {3, 0, 0, 20}, {4, 0, 0, 30}, {5, 0, 0, 40}, {6, 0, 0, 255}});
}

// Reads the first byte of every 4-byte pixel across the whole buffer, which gives the pixel
// numbers in row order.
std::vector<uint8_t> Blues(const Picture& picture) {
    std::vector<uint8_t> blues;
    for (size_t i = 0; i < picture.byteSize(); i += 4) blues.push_back(picture.data()[i]);
    return blues;
}

struct QuarterCase {
    double degrees;
    int32_t width, height;
    std::vector<uint8_t> blues;  // row by row
};

TEST(RotatePictureTest, QuarterTurnsMovePixelsExactly) {
    // A -90 turn must equal 270 and 450 must equal 90, so angles are taken modulo a full turn.
    const QuarterCase cases[] = {
        {0, 3, 2, {1, 2, 3, 4, 5, 6}},
        {90, 2, 3, {4, 1, 5, 2, 6, 3}},     // clockwise: the left column becomes the top row
        {180, 3, 2, {6, 5, 4, 3, 2, 1}},
        {270, 2, 3, {3, 6, 2, 5, 1, 4}},
        {-90, 2, 3, {3, 6, 2, 5, 1, 4}},
        {450, 2, 3, {4, 1, 5, 2, 6, 3}},
    };
    const SharedPicture source = Numbered();
    for (const QuarterCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        const SharedPicture turned = RotatePicture(*source, c.degrees);
        ASSERT_EQ(turned->width(), c.width);
        ASSERT_EQ(turned->height(), c.height);
        EXPECT_EQ(Blues(*turned), c.blues);
        // Each pixel moves whole, its transparency with it.
        for (size_t i = 0; i < turned->byteSize(); i += 4) {
            const uint8_t blue = turned->data()[i];
            // Numbered() numbers its pixels 1 to 6 in row order, so blue - 1 is the pixel's index
            // in the source and the offset is four bytes per pixel.
            const uint8_t* original = source->data() + size_t(blue - 1) * 4;
            EXPECT_EQ(std::memcmp(turned->data() + i, original, 4), 0) << "pixel " << int(blue);
        }
    }
}

TEST(RotatePictureTest, TurnedBoxHoldsTheTurnedCorners) {
    struct Case {
        int32_t width, height;
        double degrees;
        int64_t turnedWidth, turnedHeight;
    };
    // The expected sizes are w·|cos| + h·|sin| rounded up: at 30°, 100 × 0.866 + 50 × 0.5 = 111.6
    // gives 112, and 100 × 0.5 + 50 × 0.866 = 93.3 gives 94.
    const Case cases[] = {
        {100, 50, 90, 50, 100}, {100, 50, 30, 112, 94}, {10, 10, 45, 15, 15}, {100, 50, -30, 112, 94}, {7, 3, 360, 7, 3},
    };
    for (const Case& c : cases) {
        const TurnedSize size = RotatedSize(c.width, c.height, c.degrees);
        EXPECT_EQ(size.width, c.turnedWidth) << c.degrees;
        EXPECT_EQ(size.height, c.turnedHeight) << c.degrees;
    }
}

TEST(RotatePictureTest, OddAngleKeepsColourInsideAndLeavesCornersTransparent) {
    const SharedPicture source = SolidPicture(40, 20, {30, 120, 210, 0});
    const SharedPicture turned = RotatePicture(*source, 30);
    // 40 × 0.866 + 20 × 0.5 = 44.6 rounds up to 45, and 40 × 0.5 + 20 × 0.866 = 37.3 rounds up to
    // 38.
    ASSERT_EQ(turned->width(), 45);
    ASSERT_EQ(turned->height(), 38);
    // Pixel (22, 19) lies at the middle of the 45 × 38 result, well inside the turned rectangle.
    const uint8_t* centre = turned->row(19) + 22 * 4;
    EXPECT_EQ(centre[0], 30);
    EXPECT_EQ(centre[1], 120);
    EXPECT_EQ(centre[2], 210);
    EXPECT_EQ(centre[3], 0);
    for (auto [x, y] : {std::pair{0, 0}, {44, 0}, {0, 37}, {44, 37}}) EXPECT_EQ(turned->row(y)[x * 4 + 3], 255);
    // Edges fade rather than step: some pixels are partly transparent.
    bool partial = false;
    for (size_t i = 3; i < turned->byteSize(); i += 4) partial |= turned->data()[i] > 0 && turned->data()[i] < 255;
    EXPECT_TRUE(partial);
    // Colour is never darkened by the transparent pixels around it.
    for (size_t i = 0; i < turned->byteSize(); i += 4) {
        // Every pixel carrying at least a little of the colour keeps red within 1 of 210, so
        // colour is weighted by opacity.
        if (turned->data()[i + 3] < 250) {
            EXPECT_NEAR(turned->data()[i + 2], 210, 1) << i / 4;
        }
    }
}

TEST(RotatePictureTest, TransparentCornersOfATurnedMarkDoNotCatchThePointer) {
    CompositionCanvas canvas(0);
    canvas.SetWidth(CanvasOuterSide(100));
    canvas.SetHeight(CanvasOuterSide(100));
    // A 40 × 20 opaque blue rectangle turned 45° fills only a diamond of its box, so the box's
    // corners are transparent.
    ObjectTemplate source(RotatePicture(*SolidPicture(40, 20, {0, 0, 255, 0}), 45));
    const int32_t mark = canvas.CreateObject(source, 10, 10, true);
    // Point (10, 10) is the top-left corner of the mark's box, which is transparent, so no object
    // is found there.
    EXPECT_EQ(canvas.ObjectAt(10, 10), 0);
    EXPECT_EQ(canvas.ObjectAt(10 + canvas.GetObjectWidth(mark) / 2, 10 + canvas.GetObjectHeight(mark) / 2), mark);
}

}  // namespace
}  // namespace quorvane
