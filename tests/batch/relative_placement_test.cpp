#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/batch_run.h"
#include "batch/preset.h"
#include "batch/relative_placement.h"
#include "batch/tile_layout.h"
#include "batch/watermark_placement.h"
#include "canvas/zoomed_picture_cache.h"
#include "test_mark.h"
#include "test_png_file.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int32_t width, height;
};

// Landscape, portrait, square and one barely larger than the mark.
constexpr Shape kShapes[] = {{"landscape", 1200, 800}, {"portrait", 800, 1200}, {"square", 900, 900},
                             {"tiny", 40, 30}};

// The watermark's own size; its on-photo size comes from a zoom.
constexpr int32_t kMarkWidth = 200, kMarkHeight = 100;

// The mark of `zoom` on a photo at column `across` and row `down` of the nine places
// (0 start, 1 middle, 2 end), `gap` pixels in from the edges it keeps to.
CanvasRect MarkAt(const Shape& photo, int32_t zoom, int across, int down, int32_t gap) {
    const int32_t width = ZoomedSide(kMarkWidth, zoom), height = ZoomedSide(kMarkHeight, zoom);
    auto start = [&](int32_t length, int32_t side, int where) {
        return where == 0 ? gap : where == 1 ? (length - side) / 2 : length - side - gap;
    };
    return {start(photo.width, width, across), start(photo.height, height, down), width, height};
}

CanvasRect Placed(const RelativePlacement& placement, int32_t width, int32_t height) {
    BatchOptions options;
    options.at = std::pair{1, 1};  // cleared by the placement
    ApplyPlacement(placement, options);
    Result<WatermarkLayout> layout = PlaceWatermark(options, width, height, kMarkWidth, kMarkHeight);
    EXPECT_TRUE(layout) << layout.reason();
    if (!layout) return {};
    return {layout->left, layout->top, ZoomedSide(kMarkWidth, layout->zoom), ZoomedSide(kMarkHeight, layout->zoom)};
}

void ExpectNear(const CanvasRect& actual, const CanvasRect& expected, double within) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.width, expected.width, within);
    EXPECT_NEAR(actual.height, expected.height, within);
}

TEST(RelativePlacement, CarriedBackOntoTheSamePhotoTheMarkStaysWhereItWas) {
    for (const Shape& photo : kShapes) {
        const int32_t shorter = std::min(photo.width, photo.height);
        const int32_t zoom = shorter * 1000 / 4 / kMarkWidth + 7;  // about a quarter of the shorter side
        const int32_t gap = shorter / 25;
        for (int down = 0; down < 3; ++down)
            for (int across = 0; across < 3; ++across) {
                SCOPED_TRACE(std::string(photo.name) + " at " + std::to_string(across) + "," + std::to_string(down));
                const CanvasRect mark = MarkAt(photo, zoom, across, down, gap);
                const RelativePlacement carried = CarryPlacement(photo.width, photo.height, mark);
                EXPECT_EQ(carried.anchor, static_cast<Anchor>(down * 3 + across));
                EXPECT_EQ(carried.marginXPercent == 0, across == 1);
                EXPECT_EQ(carried.marginYPercent == 0, down == 1);
                ExpectNear(Placed(carried, photo.width, photo.height), mark, 1);
            }
    }
}

// On a photo of the other orientation (and another size) the mark keeps to the same
// edges, its gaps and size scaled by the ratio of the shorter sides.
// A pattern's origin mostly hangs over an edge; read back, its tiles must land where
// they were, not shifted by the overhang a single mark would drop.
TEST(RelativePlacement, APatternCarriedBackLaysTheSameTiles) {
    struct Case {
        const char* name;
        CanvasRect origin;
        int32_t gap;
    };
    const Case cases[] = {
        {"over the top-left corner", {-150, -70, 200, 100}, 40},
        {"over the bottom-right corner, odd step", {1130, 760, 201, 99}, 13},
        {"inside, no gap", {310, 250, 200, 100}, 0},
        {"wider than the photo", {-500, -20, 1500, 300}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t width = 1200, height = 800;
        BatchOptions options;
        options.tile = true;
        options.gap = Margin{c.gap, 0};
        ApplyPlacement(CarryPattern(width, height, c.origin, c.gap), options);
        const Result<WatermarkLayout> layout =
            PlaceWatermark(options, width, height, c.origin.width, c.origin.height);
        ASSERT_TRUE(layout) << layout.reason();
        ASSERT_EQ(ZoomedSide(c.origin.width, layout->zoom), c.origin.width);
        EXPECT_EQ(TilePositions(width, height, c.origin.width, c.origin.height, layout->gap, layout->left, layout->top),
                  TilePositions(width, height, c.origin.width, c.origin.height, c.gap, c.origin.x, c.origin.y));
    }
}

TEST(RelativePlacement, OnAPhotoOfTheOtherOrientationMarginsAndSizeFollowTheShorterSide) {
    const struct {
        Shape from, to;
    } pairs[] = {{{"landscape", 1200, 800}, {"portrait", 600, 900}}, {{"portrait", 800, 1200}, {"landscape", 1500, 1000}}};
    const int32_t zoom = 900, gap = 40;  // 180 x 90
    for (const auto& [from, to] : pairs) {
        const double scale = double(std::min(to.width, to.height)) / std::min(from.width, from.height);
        for (int down = 0; down < 3; ++down)
            for (int across = 0; across < 3; ++across) {
                SCOPED_TRACE(std::string(from.name) + " at " + std::to_string(across) + "," + std::to_string(down));
                const CanvasRect mark = MarkAt(from, zoom, across, down, gap);
                const CanvasRect placed = Placed(CarryPlacement(from.width, from.height, mark), to.width, to.height);
                ExpectNear(placed, MarkAt(to, int32_t(std::lround(zoom * scale)), across, down,
                                          int32_t(std::lround(gap * scale))),
                           1);
            }
    }
}

// Where the nearest place is not obvious: a mark just left of the middle is centred and
// keeps how far off the middle it lies, one nearer the start keeps to it, and one hanging
// over the edge is carried flush with it.
TEST(RelativePlacement, TheNearestOfTheThreePlacesWinsAndOverhangIsFlush) {
    // 1000 x 500 photo, 100 x 50 mark: flush centres at 50, 500 and 950 across.
    const struct {
        int32_t x;
        Anchor anchor;
        double marginX;
        double offsetX;
    } cases[] = {
        {224, Anchor::TopLeft, 224 * 100.0 / 500, 0},  // centre 274, nearer 50 than 500
        {226, Anchor::Top, 0, (226 - 450) * 100.0 / 500},  // centre 276
        {453, Anchor::Top, 0, 3 * 100.0 / 500},
        {-30, Anchor::TopLeft, 0, 0},
        {930, Anchor::TopRight, 0, 0},
    };
    for (const auto& c : cases) {
        const RelativePlacement placement = CarryPlacement(1000, 500, {c.x, 0, 100, 50});
        EXPECT_EQ(placement.anchor, c.anchor) << c.x;
        EXPECT_DOUBLE_EQ(placement.marginXPercent, c.marginX) << c.x;
        EXPECT_DOUBLE_EQ(placement.offsetXPercent, c.offsetX) << c.x;
        EXPECT_DOUBLE_EQ(placement.shortSideFraction, 0.2);
    }
}

// What the window saves as a preset: on a banner the margin along the long side can be
// several times the shorter side, and it must read back as it was written.
TEST(RelativePlacement, ABannersCarriedPlacementSurvivesAPreset) {
    BatchOptions carried;
    ApplyPlacement(CarryPlacement(3000, 600, {600, 400, 300, 150}), carried);
    ASSERT_GT(carried.marginX.percent, 50);
    BatchOptions read;
    EXPECT_FALSE(ReadPreset(WritePreset(carried), read));
    EXPECT_EQ(read, carried);
}

// A wide mark across a landscape photo is wider than a portrait photo of the same
// shorter side: that photo is a named failure, not a cut mark.
TEST(RelativePlacement, AMarkThatDoesNotFitAPhotoIsAFailureThere) {
    std::string pattern = (fs::temp_directory_path() / "quorvane-relative-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    fs::create_directories(folder / "in");
    auto blank = [](int32_t width, int32_t height) {
        auto picture = Picture::Allocate(width, height);
        std::fill(picture->data(), picture->data() + picture->byteSize(), uint8_t{0});
        return picture;
    };
    ASSERT_TRUE(testing_files::WritePng(*blank(60, 36), (folder / "in" / "wide.png").string()));
    ASSERT_TRUE(testing_files::WritePng(*blank(36, 60), (folder / "in" / "tall.png").string()));

    BatchOptions options;
    options.inputs = {(folder / "in").string()};
    options.outputFolder = (folder / "out").string();
    // The 20 x 10 test mark at 50 x 25, 4 pixels from the bottom right.
    ApplyPlacement(CarryPlacement(60, 36, {6, 7, 50, 25}), options);

    struct : BatchReporter {
        void Started(size_t) override {}
        void FileDone(const FileOutcome&) override {}
        void Note(const std::string&) override {}
        void Finished(const BatchSummary&) override {}
    } reporter;
    const BatchSummary summary = RunBatch(options, reporter, nullptr, testing_files::TestMark());
    EXPECT_EQ(summary.written, 1u);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(fs::path(summary.failures[0].file).filename(), "tall.png");
    EXPECT_NE(summary.failures[0].reason.find("(50 x 25 at this size) does not fit on the 36 x 60 photo"),
              std::string::npos)
        << summary.failures[0].reason;
    EXPECT_TRUE(fs::exists(folder / "out" / "wide.png"));
    EXPECT_FALSE(fs::exists(folder / "out" / "tall.png"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorvane
