#include <gtest/gtest.h>

#include "batch/watermark_placement.h"

namespace quorvane {
namespace {

TEST(WatermarkPlacement, NineAnchorsKeepTheMarginFromTheEdges) {
    struct Case {
        Anchor anchor;
        int32_t left, top;
    };
    // A 1000 x 500 photo, a 100 x 50 watermark at its own size, 10 pixels of margin.
    const Case cases[] = {
        {Anchor::TopLeft, 10, 10},     {Anchor::Top, 450, 10},     {Anchor::TopRight, 890, 10},
        {Anchor::Left, 10, 225},       {Anchor::Centre, 450, 225}, {Anchor::Right, 890, 225},
        {Anchor::BottomLeft, 10, 440}, {Anchor::Bottom, 450, 440}, {Anchor::BottomRight, 890, 440},
    };
    for (const Case& c : cases) {
        BatchOptions options;
        options.anchor = c.anchor;
        options.marginX = options.marginY = {10};
        auto layout = PlaceWatermark(options, 1000, 500, 100, 50);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->left, c.left) << int(c.anchor);
        EXPECT_EQ(layout->top, c.top) << int(c.anchor);
        EXPECT_EQ(layout->zoom, 1000);
        EXPECT_EQ(layout->transparency, 50);
    }
}

// Along a centred axis the offset moves the mark off the middle, either way; along an
// anchored one the margin rules and the offset is not used.
TEST(WatermarkPlacement, AnOffsetMovesACentredMarkOffTheMiddle) {
    BatchOptions options;
    options.anchor = Anchor::Top;
    options.marginX = options.marginY = {10};
    options.offsetX = {-30};
    options.offsetY = {0, 4};  // 20 pixels of the shorter side, unused: the top is kept to
    auto top = PlaceWatermark(options, 1000, 500, 100, 50);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->left, 450 - 30);
    EXPECT_EQ(top->top, 10);
    options.anchor = Anchor::Centre;
    auto centre = PlaceWatermark(options, 1000, 500, 100, 50);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->left, 450 - 30);
    EXPECT_EQ(centre->top, 225 + 20);
}

TEST(WatermarkPlacement, APercentMarginFollowsTheShorterSide) {
    BatchOptions options;
    options.anchor = Anchor::BottomRight;
    options.marginX = options.marginY = {0, 2.5};
    // 2.5% of 500 (the shorter side of either orientation) is 12.5, rounded to 13.
    auto landscape = PlaceWatermark(options, 1000, 500, 100, 50);
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->left, 1000 - 100 - 13);
    EXPECT_EQ(landscape->top, 500 - 50 - 13);
    auto portrait = PlaceWatermark(options, 500, 1000, 100, 50);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->left, 500 - 100 - 13);
    EXPECT_EQ(portrait->top, 1000 - 50 - 13);

    // Each axis keeps its own margin, in its own unit: 4% of 500 is 20.
    options.marginX = {7};
    options.marginY = {0, 4};
    auto apart = PlaceWatermark(options, 1000, 500, 100, 50);
    ASSERT_TRUE(apart);
    EXPECT_EQ(apart->left, 1000 - 100 - 7);
    EXPECT_EQ(apart->top, 500 - 50 - 20);
}

TEST(WatermarkPlacement, SizeFollowsThePhoto) {
    BatchOptions options;
    options.at = std::pair{3, 4};
    options.sizeMode = SizeMode::WidthFraction;
    options.fraction = 0.25;
    // A quarter of 4000 is 1000: twice the watermark's 500 pixels.
    auto wide = PlaceWatermark(options, 4000, 3000, 500, 200);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->zoom, 2000);
    EXPECT_EQ(wide->left, 3);
    EXPECT_EQ(wide->top, 4);

    // Half the shorter side (a portrait 3000 x 4000 photo: 1500) for the longer side (500).
    options.sizeMode = SizeMode::ShortSideFraction;
    options.fraction = 0.5;
    EXPECT_EQ(PlaceWatermark(options, 3000, 4000, 500, 200)->zoom, 3000);
    EXPECT_EQ(PlaceWatermark(options, 4000, 3000, 200, 500)->zoom, 3000);
}

// A mark wider than a portrait photo: alone it would be cut at the edges, as a tiled
// pattern it covers the photo from the same origin the window lays it from.
TEST(WatermarkPlacement, OnlyASingleAnchoredMarkMustFit) {
    BatchOptions options;
    options.anchor = Anchor::Centre;
    options.sizeMode = SizeMode::ShortSideFraction;
    options.fraction = 1237.0 / 1200;
    const Result<WatermarkLayout> single = PlaceWatermark(options, 1200, 1800, 1237, 787);
    ASSERT_FALSE(single);
    EXPECT_NE(single.reason().find("does not fit"), std::string::npos) << single.reason();
    options.tile = true;
    options.gap = {0, 8};
    const Result<WatermarkLayout> tiled = PlaceWatermark(options, 1200, 1800, 1237, 787);
    ASSERT_TRUE(tiled) << tiled.reason();
    const Result<WatermarkLayout> laid = LayWatermark(options, 1200, 1800, 1237, 787);
    ASSERT_TRUE(laid);
    EXPECT_EQ(tiled->left, laid->left);
    EXPECT_EQ(tiled->left, (1200 - 1237) / 2);
    EXPECT_EQ(tiled->top, (1800 - 787) / 2);
    EXPECT_EQ(tiled->gap, 96);
}

TEST(WatermarkPlacement, AMarkThatWouldVanishIsRefused) {
    BatchOptions options;
    options.zoom = 1;  // 250 pixels at 1 per mille round to 0
    EXPECT_FALSE(PlaceWatermark(options, 1000, 1000, 250, 250));
    options.zoom = 2;
    EXPECT_TRUE(PlaceWatermark(options, 1000, 1000, 250, 250));
    options.zoom = 1'000'000;  // far beyond the picture limits
    EXPECT_FALSE(PlaceWatermark(options, 1000, 1000, 250, 250));
}

TEST(WatermarkPlacement, OptionsUnderWhichNoPixelCouldShowAreNamed) {
    // 200 x 100, opaque but for its last column, which is invisible.
    auto mark = Picture::Allocate(200, 100);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x) mark->row(y)[x * 4 + 3] = x < 199 ? 0 : 255;
    auto invisible = Picture::Allocate(200, 100);
    for (size_t i = 3; i < invisible->byteSize(); i += 4) invisible->data()[i] = 255;
    struct Case {
        int32_t zoom;
        int32_t transparency;
        bool clear;
        const char* reason;  // "" when some photo could show the mark
    };
    const Case cases[] = {
        {1000, 50, false, ""},
        {1000, 99, false, ""},
        {10, 50, false, ""},                        // 2 x 1
        {2, 50, false, "smaller than a pixel"},     // 0.4 x 0.2
        {70'000, 50, false, ""},                    // 14000 x 7000, 98 megapixels
        {71'000, 50, false, "too large"},           // 100.8 megapixels
        {1'000'000, 50, false, "too large"},
        {1000, 100, false, "--transparency 100"},
        {1000, 0, true, "no pixel"},
    };
    for (const Case& c : cases) {
        BatchOptions options;
        options.zoom = c.zoom;
        options.transparency = c.transparency;
        const std::string reason = CheckWatermarkCanShow(options, c.clear ? *invisible : *mark).reason();
        EXPECT_EQ(reason.empty(), *c.reason == '\0') << c.zoom << " " << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.zoom << " " << reason;
    }
    // The photo's size decides a fraction's zoom, so only the pixels can refuse it at once.
    BatchOptions fraction;
    fraction.sizeMode = SizeMode::WidthFraction;
    fraction.fraction = 10;
    EXPECT_TRUE(CheckWatermarkCanShow(fraction, *mark));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Settings under which the mark could reach no photo at all are refused before the run,
// and only those: each refused case has a neighbour that some photo could show.
TEST(WatermarkPlacement, SettingsThatKeepTheMarkOffEveryPhotoAreRefused) {
    auto mark = Picture::Allocate(200, 100);  // opaque
    struct Case {
        const char* name;
        void (*set)(BatchOptions&);
        const char* reason;  // "" when some photo could show the mark
    };
    const Case cases[] = {
        {"far up and left", [](BatchOptions& o) { o.at = std::pair{-100000, -100000}; }, "--at -100000,-100000"},
        {"its right edge on the photo's left", [](BatchOptions& o) { o.at = std::pair{-200, 0}; }, "beside every photo"},
        {"one column on the photo", [](BatchOptions& o) { o.at = std::pair{-199, -99}; }, ""},
        {"beyond the largest photo", [](BatchOptions& o) { o.at = std::pair{32767, 0}; }, "beside every photo"},
        {"tiled from far away", [](BatchOptions& o) { o.at = std::pair{-100000, -100000}; o.tile = true; }, ""},
        {"corner margins of 1000%", [](BatchOptions& o) { o.marginX = o.marginY = {0, 1000}; }, "--margin"},
        {"corner margins of 99%", [](BatchOptions& o) { o.marginX = o.marginY = {0, 99}; }, ""},
        {"1000% on the top edge only", [](BatchOptions& o) { o.anchor = Anchor::Top; o.marginX = o.marginY = {0, 1000}; }, ""},
        {"a margin wider than any photo", [](BatchOptions& o) { o.marginX = {32767, 0}; }, "--margin"},
        {"a fraction shrunk below a pixel", [](BatchOptions& o) { o.sizeMode = SizeMode::ShortSideFraction; o.fraction = 0.3; o.maxSide = 1; }, "--max-side 1"},
        {"a fraction shrunk to a pixel", [](BatchOptions& o) { o.sizeMode = SizeMode::WidthFraction; o.fraction = 0.25; o.maxSide = 4; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        c.set(options);
        const std::string reason = CheckWatermarkCanShow(options, *mark).reason();
        EXPECT_EQ(reason.empty(), *c.reason == '\0') << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace quorvane
