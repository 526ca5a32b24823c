/*
 * Checks ComposeWatermark's tiled mode against a canvas built by hand from TilePositions, checks
 * that tiles on a padded output stay within the photo, and checks that CheckTileCount refuses
 * grids with too many tiles. Canvases are compared through snapshots of their whole drawing area,
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "batch/tile_layout.h"
#include "batch/watermark_composition.h"
#include "batch/watermark_placement.h"
#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "canvas/rotate_picture.h"
#include "canvas/zoomed_picture_cache.h"
#include "test_batch_files.h"
#include "test_mark.h"

namespace quorvane {
namespace {

using testing_files::DetailedPhoto;

ByteBlock SnapshotOf(const CompositionCanvas& canvas) {
    const CanvasRect area = canvas.drawingArea();
    return canvas.Snapshot(0, 0, area.width, area.height);
}

bool SameBytes(const ByteBlock& a, const ByteBlock& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

TEST(TiledComposition, EqualsItsTilesPlacedOneByOne) {
    const SharedPicture photo = DetailedPhoto(97, 71);
    const SharedPicture mark = RotatePicture(*testing_files::TestMark(), 30);
    for (const WatermarkLayout& layout : {WatermarkLayout{13, -4, 1500, 30, true, 7}, WatermarkLayout{-50, 60, 700, 0, true, 0},
                                          WatermarkLayout{40, 30, 1000, 60, true, 25}}) {
        SCOPED_TRACE(layout.left);
        CompositionCanvas tiled(kCanvasFaceColour);
        // The returned values must match the hand-built grid in count, and they are what
        // CheckWatermarkShows inspects.
        const std::vector<int32_t> marks = ComposeWatermark(tiled, photo, mark, layout);

        CompositionCanvas byHand(kCanvasFaceColour);
        // Sized with CanvasOuterSide of the photo's sides, so the byte comparison holds only if
        // ComposeWatermark sizes its canvas the same way.
        byHand.SetWidth(CanvasOuterSide(photo->width()));
        byHand.SetHeight(CanvasOuterSide(photo->height()));
        ObjectTemplate source(photo);
        source.SetLayer(1);
        // Photo on layer 1 at the origin; the same template is then reused for the mark on layer 2
        // with the layout's zoom and transparency.
        byHand.CreateObject(source, 0, 0, true);
        source.SetPicture(mark);
        source.SetLayer(2);
        source.SetZoom(layout.zoom);
        source.SetTransparency(layout.transparency);
        const std::vector<TilePosition> tiles =
            TilePositions(photo->width(), photo->height(), ZoomedSide(mark->width(), layout.zoom),
                          ZoomedSide(mark->height(), layout.zoom), layout.gap, layout.left, layout.top);
        for (const TilePosition& tile : tiles) byHand.CreateObject(source, tile.x, tile.y, true);

        EXPECT_EQ(marks.size(), tiles.size());
        // More than four tiles, so the comparison covers a real grid rather than one lone mark.
        EXPECT_GT(tiles.size(), 4u);
        EXPECT_TRUE(SameBytes(SnapshotOf(tiled), SnapshotOf(byHand)));
        EXPECT_TRUE(CheckWatermarkShows(tiled, marks, tiled.drawingArea()));
    }
}

// Around a photo on a larger output the tiles stop at the photo's edges.
TEST(TiledComposition, TilesOnAPaddedOutputStopAtThePhotosEdges) {
    const SharedPicture photo = DetailedPhoto(60, 40);
    const SharedPicture mark = testing_files::TestMark();
    const WatermarkLayout layout{5, 3, 1300, 0, true, 4};
    CompositionCanvas bare(kCanvasFaceColour);
    ComposeWatermark(bare, photo, mark, layout);
    const ByteBlock photoOnly = SnapshotOf(bare);

    CompositionCanvas padded(0x00FFFFFF);
    ComposeWatermark(padded, photo, mark, layout, PhotoOnOutput{60, 60, 0, 10});
    const ByteBlock square = SnapshotOf(padded);
    // Bottom-up rows: the photo's rows are the square's rows 10 to 49 from the top.
    const size_t row = 60 * 4;
    // The snapshot holds 54 bytes before the pixel rows, each row 60 pixels of 4 bytes.
    ASSERT_EQ(square.size(), 54 + 60 * row);
    EXPECT_EQ(std::memcmp(square.data() + 54 + 10 * row, photoOnly.data() + 54, 40 * row), 0);
    for (int32_t y : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59})
        for (size_t i = 0; i < row; ++i)
            ASSERT_EQ(square.data()[54 + size_t(y) * row + i], i % 4 == 3 ? 0 : 255) << "row " << y;
}

TEST(TiledComposition, TooManyTilesAreRefusedBeforeAnyIsLaid) {
    WatermarkLayout layout{0, 0, 100, 50, true, 0};  // 2 x 1 pixel tiles
    // A 6000 x 4000 photo under 2 x 1 tiles with no gap needs millions of tiles and is refused
    // before composing; a gap of 200 makes steps of 202 by 201 and is accepted, as is any untiled
    // layout.
    const Status refused = CheckTileCount(layout, 6000, 4000, 20, 10);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.reason().find("tiles of 2 x 1"), std::string::npos) << refused.reason();
    layout.gap = 200;
    EXPECT_TRUE(CheckTileCount(layout, 6000, 4000, 20, 10));
    layout.tiled = false;
    layout.gap = 0;
    EXPECT_TRUE(CheckTileCount(layout, 6000, 4000, 20, 10));
}

}  // namespace
}  // namespace quorvane
