/*
 * Pins down the grid TilePositions lays: where rows and columns fall relative to the origin, which
 * origins give the same grid, and that without a gap the tiles cover the photo exactly once.
 */
#include "batch/tile_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

TEST(TileLayoutTest, GridRunsThroughTheOriginWithEveryOtherRowShiftedByHalfAStep) {
    // 30 x 20 tiles 10 apart: steps of 40 and 30, odd rows 20 to the right.
    const std::vector<TilePosition> expected = {
        {-25, -5}, {15, -5}, {55, -5}, {95, -5},  // the row above the origin's is odd
        {-5, 25},  {35, 25}, {75, 25},
        {-25, 55}, {15, 55}, {55, 55}, {95, 55},
    };
    // Rows and tiles that miss the 100 x 60 photo are dropped: a row at -35 would end at -15, and
    // across, a tile at -45 or 115 falls outside, which is why the rows hold three or four tiles.
    EXPECT_EQ(TilePositions(100, 60, 30, 20, 10, 35, 25), expected);
    EXPECT_LE(int64_t(expected.size()), TileCountBound(100, 60, 30, 20, 10));
}

TEST(TileLayoutTest, OriginsWholeRowPairsApartGiveTheSamePattern) {
    const std::vector<TilePosition> placed = TilePositions(300, 200, 30, 20, 10, 35, 25);
    // A pair of rows spans 60 and a column step is 40, so moving the origin by whole multiples of
    // both, in either direction, changes no tile.
    EXPECT_EQ(TilePositions(300, 200, 30, 20, 10, 35 - 40 * 7, 25 - 60 * 5), placed);
    EXPECT_EQ(TilePositions(300, 200, 30, 20, 10, 35 + 40 * 9, 25 + 60 * 8), placed);
    // One row down the odd rows become the even ones: a different pattern.
    EXPECT_NE(TilePositions(300, 200, 30, 20, 10, 35, 25 + 30), placed);
}

TEST(TileLayoutTest, WithoutAGapTilesCoverEveryPhotoPixelOnceAndNoneLiesOutside) {
    struct Case {
        int32_t photoWidth, photoHeight, markWidth, markHeight, originX, originY;
    };
    for (const Case& c : {Case{50, 40, 7, 5, 3, 2}, Case{50, 40, 60, 45, -10, -3}, Case{9, 13, 1, 1, 0, 0},
                          Case{50, 40, 8, 6, -1000, 777}}) {
        std::vector<int> covered(size_t(c.photoWidth) * c.photoHeight, 0);
        for (const TilePosition& tile :
             TilePositions(c.photoWidth, c.photoHeight, c.markWidth, c.markHeight, 0, c.originX, c.originY)) {
            bool onPhoto = false;
            for (int32_t y = std::max(tile.y, 0); y < std::min(tile.y + c.markHeight, c.photoHeight); ++y)
                for (int32_t x = std::max(tile.x, 0); x < std::min(tile.x + c.markWidth, c.photoWidth); ++x) {
                    ++covered[size_t(y) * c.photoWidth + x];
                    onPhoto = true;
                }
            // Every listed tile must overlap the photo, even with an origin far outside it or a
            // mark larger than the photo.
            EXPECT_TRUE(onPhoto) << tile.x << "," << tile.y;
        }
        for (int count : covered) ASSERT_EQ(count, 1) << c.markWidth << "x" << c.markHeight;
    }
}

}  // namespace
}  // namespace quorvane
