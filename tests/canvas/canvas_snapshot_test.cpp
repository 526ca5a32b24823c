#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas/composition_canvas.h"
#include "test_pictures.h"

namespace quorvane {
namespace {

using namespace testing_pictures;

std::vector<uint8_t> Bytes(const ByteBlock& block) { return {block.data(), block.data() + block.size()}; }

uint32_t Read32(const ByteBlock& block, size_t at) {
    uint32_t value;
    std::memcpy(&value, block.data() + at, 4);
    return value;
}

// The BMP file image worked out by hand: outer 5 x 4 gives a 3 x 2 drawing area; the
// background 0x00112233 is blue 0x11, green 0x22, red 0x33. One pixel (blue 200,
// green 100, red 50) at (1, 0) with transparency 50: T = 128, keep = 127;
// blue 17 + round(183 * 127 / 255) = 108, green 34 + round(66 * 127 / 255) = 67,
// red 51 + round(-1 * 127 / 255) = 51. Rows bottom-up, fourth byte 0.
TEST(CanvasSnapshotTest, WritesABottomUpBmpOfTheDrawingArea) {
    CompositionCanvas canvas(0x00112233);
    canvas.SetWidth(5);
    canvas.SetHeight(4);
    ObjectTemplate objectTemplate(MakePicture(1, 1, {{200, 100, 50, 0}}));
    objectTemplate.SetTransparency(50);
    canvas.CreateObject(objectTemplate, 1, 0, true);

    const std::vector<uint8_t> expected = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 24, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x11, 0x22, 0x33, 0, 0x11, 0x22, 0x33, 0, 0x11, 0x22, 0x33, 0,  // row 1 (bottom)
        0x11, 0x22, 0x33, 0, 108, 67, 51, 0, 0x11, 0x22, 0x33, 0,       // row 0 (top)
    };
    EXPECT_EQ(Bytes(canvas.Snapshot(0, 0, 5, 4)), expected);
    // The same through a region reaching beyond the drawing area on every side.
    EXPECT_EQ(Bytes(canvas.Snapshot(-7, -7, 50, 50)), expected);
}

// Streaming hands out the very bytes of Snapshot, in bands: a canvas tall enough for
// several bands (and a last, shorter one), a region clipped at the edges, and a sink
// that fails part-way and must stop the stream with its reason.
TEST(CanvasSnapshotTest, StreamedSnapshotEqualsSnapshotAndStopsOnASinkError) {
    CompositionCanvas canvas(0x00445566);
    canvas.SetWidth(1002);
    canvas.SetHeight(702);  // 1000 x 700: 4000-byte rows, 262 rows to a band
    ObjectTemplate photo(SolidPicture(1000, 700, {10, 20, 30, 0}));
    photo.SetLayer(1);
    canvas.CreateObject(photo, 0, 0, true);
    ObjectTemplate mark(SolidPicture(90, 600, {250, 150, 50, 40}));
    mark.SetTransparency(30);
    mark.SetLayer(2);
    canvas.CreateObject(mark, 950, 50, true);

    for (CanvasRect region : {CanvasRect{0, 0, 1000, 700}, CanvasRect{-5, 100, 980, 999}}) {
        std::vector<uint8_t> streamed;
        Status written = canvas.StreamSnapshot(region.x, region.y, region.width, region.height,
                                               [&](std::span<const uint8_t> bytes) -> Status {
                                                   streamed.insert(streamed.end(), bytes.begin(), bytes.end());
                                                   return {};
                                               });
        EXPECT_TRUE(written) << written.reason();
        EXPECT_EQ(streamed, Bytes(canvas.Snapshot(region.x, region.y, region.width, region.height)));
    }

    int calls = 0;
    Status written = canvas.StreamSnapshot(0, 0, 1000, 700, [&](std::span<const uint8_t>) -> Status {
        if (++calls == 2) return Fail("disk full");
        return {};
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason(), "disk full");
    EXPECT_EQ(calls, 2);
    written = canvas.StreamSnapshot(2000, 0, 10, 10, [](std::span<const uint8_t>) -> Status { return Fail("x"); });
    EXPECT_TRUE(written) << "an empty region writes nothing";
}

TEST(CanvasSnapshotTest, RegionIsClippedToTheDrawingArea) {
    CompositionCanvas canvas(0);
    struct Case {
        int32_t outerWidth, outerHeight, x, y, width, height;
        uint32_t expectedWidth, expectedHeight;  // 0 x 0: an empty block
    } cases[] = {
        {640, 480, 0, 0, 640, 480, 638, 478},
        {640, 480, 600, 470, 100, 100, 38, 8},
        {640, 480, 638, 0, 5, 5, 0, 0},
        {640, 480, 10, 10, 0, 5, 0, 0},
        {640, 480, 10, 10, -4, 5, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {2, 9, 0, 0, 2, 9, 0, 0},
        {3, 3, 0, 0, 3, 3, 1, 1},
        {640, 480, INT32_MAX, 0, INT32_MAX, 5, 0, 0},
    };
    for (const Case& c : cases) {
        canvas.SetWidth(c.outerWidth);
        canvas.SetHeight(c.outerHeight);
        ByteBlock block = canvas.Snapshot(c.x, c.y, c.width, c.height);
        if (c.expectedWidth == 0) {
            EXPECT_TRUE(block.empty()) << c.outerWidth << "x" << c.outerHeight << " at " << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(block.size(), 54 + c.expectedWidth * c.expectedHeight * 4);
        EXPECT_EQ(Read32(block, 2), block.size());
        EXPECT_EQ(Read32(block, 18), c.expectedWidth);
        EXPECT_EQ(Read32(block, 22), c.expectedHeight);
        EXPECT_EQ(Read32(block, 34), c.expectedWidth * c.expectedHeight * 4);
    }
}

// 1 x 1 drawing area with a white pixel over black, read back as the blue byte.
TEST(CanvasSnapshotTest, TransparencyPercentAndPixelTransparencyAddUp) {
    struct Case {
        int32_t percent;
        uint8_t t;
        uint8_t expected;
    } cases[] = {
        {0, 0, 255},   {0, 255, 0},  {100, 0, 0},   {1, 0, 252},  // T = 3
        {1, 251, 1},   {1, 252, 0},  {50, 0, 127},  {150, 0, 0},  {-10, 20, 255},
    };
    for (const Case& c : cases) {
        CompositionCanvas canvas(0);
        canvas.SetWidth(3);
        canvas.SetHeight(3);
        ObjectTemplate objectTemplate(MakePicture(1, 1, {{255, 255, 255, c.t}}));
        canvas.SetObjectTransparency(canvas.CreateObject(objectTemplate, 0, 0, true), c.percent);
        ByteBlock block = canvas.Snapshot(0, 0, 3, 3);
        ASSERT_EQ(block.size(), 58u);
        EXPECT_EQ(block.data()[54], c.expected) << "percent " << c.percent << " t " << int(c.t);
        EXPECT_EQ(block.data()[57], 0);
    }
}

TEST(CanvasSnapshotTest, HiddenAndUndecodableObjectsDrawNothingAndAGivenBackgroundWins) {
    CompositionCanvas canvas(0x00FFFFFF);
    canvas.SetWidth(4);
    canvas.SetHeight(3);
    ObjectTemplate objectTemplate(SolidPicture(2, 1, {9, 9, 9, 0}));
    canvas.CreateObject(objectTemplate, 0, 0, false);
    const uint8_t garbage[] = {1, 2, 3, 4, 5};
    Status set = objectTemplate.SetPictureBytes(garbage);
    EXPECT_FALSE(set);
    EXPECT_NE(set.reason(), "");
    int32_t empty = canvas.CreateObject(objectTemplate, 0, 0, true);
    EXPECT_EQ(canvas.GetObjectWidth(empty), 0);
    ByteBlock block = canvas.Snapshot(0, 0, 4, 3, 0x00030201);
    EXPECT_EQ(std::vector<uint8_t>(block.data() + 54, block.data() + 62),
              (std::vector<uint8_t>{3, 2, 1, 0, 3, 2, 1, 0}));  // 0x00BBGGRR
}

}  // namespace
}  // namespace quorvane
