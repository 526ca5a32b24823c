#include "canvas/shrunk_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "area_average_reference.h"
#include "test_pictures.h"

namespace quorvane {
namespace {

using namespace area_average_reference;

constexpr uint32_t kBackground = 0x00C08040;

// Tells the shrunk canvas what the canvas changes, as the on-screen view does.
class FollowChanges : public CanvasRepaintSink {
public:
    FollowChanges(CompositionCanvas& canvas, ShrunkCanvas& shrunk) : canvas_(canvas), shrunk_(shrunk) {
        canvas_.SetRepaintSink(this);
    }
    ~FollowChanges() override { canvas_.SetRepaintSink(nullptr); }
    void CanvasAreaChanged(const CanvasRect& area) override { shrunk_.Invalidate(area); }
    void CanvasGeometryChanged() override {}

private:
    CompositionCanvas& canvas_;
    ShrunkCanvas& shrunk_;
};

std::array<int, 3> PixelAt(const ShrunkCanvas& shrunk, int x, int y) {
    const uint8_t* pixel = shrunk.pixels() + shrunk.stride() * size_t(y) + size_t(x) * 4;
    return {pixel[0], pixel[1], pixel[2]};
}

std::vector<uint8_t> Pixels(const ShrunkCanvas& shrunk) {
    return {shrunk.pixels(), shrunk.pixels() + shrunk.stride() * size_t(shrunk.height())};
}

// The canvas shrunk from scratch.
std::vector<uint8_t> ShrunkFromScratch(const CompositionCanvas& canvas, int32_t width, int32_t height) {
    ShrunkCanvas shrunk;
    const CanvasRect area = canvas.drawingArea();
    shrunk.Reset(area.width, area.height, width, height);
    shrunk.Refresh(canvas);
    return Pixels(shrunk);
}

struct Shrink {
    int32_t sourceWidth, sourceHeight, width, height;
};

// A photo large enough to be shrunk on two threads in several bands of rows, the same
// ratio the other way round, one side kept, a whole row into one pixel, and a pixel
// barely shrunk: each shown pixel is the area average of the canvas under it, also after
// the watermark moved and changed, and what was brought up to date piece by piece is the
// very same as what is computed from scratch.
TEST(ShrunkCanvasTest, IsTheAreaAverageOfTheCanvasAlsoWhereObjectsChanged) {
    for (const Shrink& shrink : {Shrink{2000, 1500, 546, 409}, Shrink{1500, 2000, 409, 546}, Shrink{97, 89, 13, 89},
                                 Shrink{301, 7, 1, 1}, Shrink{301, 7, 300, 6}}) {
        SCOPED_TRACE(testing::Message() << shrink.sourceWidth << " x " << shrink.sourceHeight << " into " << shrink.width
                                        << " x " << shrink.height);
        CompositionCanvas canvas(kBackground);
        const int32_t mark = ComposePhotoAndMark(canvas, shrink.sourceWidth, shrink.sourceHeight);
        ShrunkCanvas shrunk;
        shrunk.Reset(shrink.sourceWidth, shrink.sourceHeight, shrink.width, shrink.height);
        ASSERT_EQ(shrunk.width(), shrink.width);
        ASSERT_EQ(shrunk.height(), shrink.height);
        FollowChanges follow(canvas, shrunk);
        const auto shown = [&](int x, int y) { return PixelAt(shrunk, x, y); };
        shrunk.Refresh(canvas);
        EXPECT_FALSE(shrunk.HasStaleParts());
        EXPECT_LE(WorstDifferenceFromAreaAverage(canvas, shrink.width, shrink.height, shown), 1);

        // The watermark goes elsewhere, partly off the canvas, and another comes.
        ObjectTemplate source(PatternPicture(300, 200, true));
        source.SetLayer(2);
        canvas.RemoveObject(mark);
        canvas.SetObjectTransparency(canvas.CreateObject(source, shrink.sourceWidth - 120, shrink.sourceHeight / 2, true), 10);
        canvas.CreateObject(source, 20, 3, true);
        EXPECT_TRUE(shrunk.HasStaleParts());
        shrunk.Refresh(canvas);
        EXPECT_LE(WorstDifferenceFromAreaAverage(canvas, shrink.width, shrink.height, shown), 1);
        EXPECT_EQ(Pixels(shrunk), ShrunkFromScratch(canvas, shrink.width, shrink.height));
    }
}

// The mean channel difference between two shrunk views of one size.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// Each step of a drag of a pattern over the whole photo changes more of the canvas than
// a frame can shrink exactly: the quick refresh composes it from pictures shrunk to the
// view's scale, close to the exact view (a pattern at the wrong place or scale is far
// from it), and the exact refresh that follows the drag gives the exact view itself. A
// step that changes little is exact at once.
TEST(ShrunkCanvasTest, QuickRefreshIsCloseToTheExactViewWhichFollowsAfterwards) {
    CompositionCanvas canvas(kBackground);
    const int32_t mark = ComposePhotoAndMark(canvas, 2400, 1600);
    ShrunkCanvas shrunk;
    shrunk.Reset(2400, 1600, 546, 364);
    FollowChanges follow(canvas, shrunk);
    shrunk.Refresh(canvas);

    ObjectTemplate tile(PatternPicture(300, 200, true));
    tile.SetLayer(2);
    std::vector<int32_t> tiles;
    const auto layTiles = [&](int32_t shift) {
        canvas.RemoveObjects(tiles);
        tiles.clear();
        for (int32_t y = -150; y < 1600; y += 260) {
            for (int32_t x = -150; x < 2400; x += 340) {
                tiles.push_back(canvas.CreateObject(tile, x + shift, y + shift / 2, true));
                canvas.SetObjectTransparency(tiles.back(), 30);
            }
        }
    };
    const auto exact = [&] { return ShrunkFromScratch(canvas, 546, 364); };
    for (const int32_t shift : {0, 37, 101}) {
        SCOPED_TRACE(shift);
        layTiles(shift);
        shrunk.RefreshQuickly(canvas);
        EXPECT_FALSE(shrunk.HasStaleParts());
        ASSERT_TRUE(shrunk.HasRoughParts());
        EXPECT_LT(MeanDifference(Pixels(shrunk), exact()), 4.0);
    }
    // The same tiles seen half a tile further on are far from it.
    const std::vector<uint8_t> quick = Pixels(shrunk);
    layTiles(101 + 170);
    EXPECT_GT(MeanDifference(quick, exact()), 10.0);

    shrunk.RefreshQuickly(canvas);
    shrunk.Refresh(canvas);
    EXPECT_FALSE(shrunk.HasRoughParts());
    EXPECT_EQ(Pixels(shrunk), exact());

    canvas.SetObjectTransparency(mark, 60);
    shrunk.RefreshQuickly(canvas);
    EXPECT_FALSE(shrunk.HasRoughParts());
    EXPECT_EQ(Pixels(shrunk), exact());
}

// A flat colour stays exactly that colour at any ratio: the weights add up to one.
TEST(ShrunkCanvasTest, KeepsAFlatColourExact) {
    CompositionCanvas canvas(kBackground);
    canvas.SetWidth(1002);
    canvas.SetHeight(9);
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 7}, {999, 2}, {1000, 7}}) {
        const std::vector<uint8_t> pixels = ShrunkFromScratch(canvas, width, height);
        for (size_t i = 0; i < pixels.size(); i += 4)
            ASSERT_EQ((std::array<uint8_t, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
                      (std::array<uint8_t, 4>{0xC0, 0x80, 0x40, 0xFF}))
                << width << " x " << height << ", byte " << i;
    }
}

// Only the pixels that show a changed area are computed again: a change the shrunk
// canvas is not told of stays unseen elsewhere.
TEST(ShrunkCanvasTest, RefreshComputesOnlyWhatShowsAChangedArea) {
    CompositionCanvas canvas(kBackground);
    canvas.SetWidth(42);
    canvas.SetHeight(32);
    ShrunkCanvas shrunk;
    shrunk.Reset(40, 30, 10, 10);  // each pixel shows 4 x 3 canvas pixels
    shrunk.Refresh(canvas);
    canvas.CreateObject(ObjectTemplate(testing_pictures::SolidPicture(40, 30, {0, 0, 255, 0})), 0, 0, true);

    EXPECT_EQ(shrunk.PixelsShowing({9, 6, 2, 4}), (CanvasRect{2, 2, 1, 2}));
    shrunk.Invalidate({9, 6, 2, 4});
    shrunk.Refresh(canvas);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool changed = x == 2 && (y == 2 || y == 3);
            EXPECT_EQ(PixelAt(shrunk, x, y), changed ? (std::array<int, 3>{0, 0, 255}) : (std::array<int, 3>{0xC0, 0x80, 0x40}))
                << x << ", " << y;
        }
    }
}

// Areas reaching beyond the canvas show where they overlap it; beside it, nothing.
TEST(ShrunkCanvasTest, PixelsShowingAnAreaAreClampedToTheCanvas) {
    ShrunkCanvas shrunk;
    EXPECT_TRUE(shrunk.PixelsShowing({0, 0, 5, 5}).empty()) << "nothing to show before the first reset";
    shrunk.Reset(10, 9, 4, 3);  // 2.5 x 3 canvas pixels each
    const std::pair<CanvasRect, CanvasRect> cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{2, 0, 1, 1}, {0, 0, 2, 1}},  // a canvas pixel split between two shown ones
        {{-100, -100, 1000, 1000}, {0, 0, 4, 3}},
        {{-5, 8, 6, 50}, {0, 2, 1, 1}},
        {{10, 0, 5, 5}, {}},
        {{0, -3, 10, 3}, {}},
        {{3, 3, 0, 4}, {}},
    };
    for (const auto& [area, expected] : cases)
        EXPECT_EQ(shrunk.PixelsShowing(area), expected) << area.x << ", " << area.y << ", " << area.width << " x " << area.height;
}

}  // namespace
}  // namespace quorvane
