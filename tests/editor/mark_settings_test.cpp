// The mark between the editor and the export's settings: where an export puts it, how a
// preset or the last settings place it on the photo shown, and how its place carries
// over to photos of another shape.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "editor_fixture.h"
#include "editor/exporting.h"
#include "scoped_environment.h"
#include "batch/preset.h"
#include "batch/tile_layout.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {
// A document shows in a failure as the preset it writes.
inline void PrintTo(const MarkDocument& document, std::ostream* out) { *out << "\n" << WritePreset(document); }
}  // namespace quorvane

namespace quorvane::testing_support {
namespace {

class MarkSettingsTest : public EditorTest {
protected:
    // Another photo in place of the last, shown 1:1 as a load shows it.
    void PutPhoto(int32_t width, int32_t height) {
        canvas.RemoveObject(editor.state.pictureObjectId);
        objectTemplate.SetZoom(1000);
        PutProductPicture(SolidPicture(width, height, 1, 2, 3));
    }
    void PutMark(int32_t left, int32_t top, int32_t zoom) {
        controls.sizeSlider.SetPosition(zoom);
        editor.state.markZoom = zoom;
        RecreateWatermark(editor, left, top);
        RememberWatermarkCentre(editor);
        RecordMarkPlace(editor);  // as a drag or a size change leaves it
    }
    CanvasRect MarkArea() const {
        const int32_t id = editor.state.watermarkObjectId;
        return {canvas.GetObjectLeft(id), canvas.GetObjectTop(id), canvas.GetObjectWidth(id), canvas.GetObjectHeight(id)};
    }
};

TEST_F(MarkSettingsTest, PlacesTheMarkOnThePhotoAsTheBatchWouldAndTheSliderFollows) {
    struct Case {
        const char* name;
        Anchor anchor;
        Margin margin;
        SizeMode sizeMode;
        double fraction;
        int32_t zoom;
        CanvasRect expected;
        int32_t expectedSlider;
    };
    const Case cases[] = {
        {"a corner with a margin, by zoom", Anchor::BottomRight, {10, 0}, SizeMode::PerMille, 0, 400, {290, 190, 100, 100}, 400},
        {"centred, by the shorter side", Anchor::Centre, {}, SizeMode::ShortSideFraction, 0.5, 0, {125, 75, 150, 150}, 600},
        // 300 pixels is a zoom of 1200, beyond the slider: the slider stops at its end, the
        // mark is as large as asked.
        {"larger than the slider reaches", Anchor::TopRight, {5, 0}, SizeMode::ShortSideFraction, 1.0, 0, {95, 5, 300, 300}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutPhoto(400, 300);
        BatchOptions settings;
        settings.anchor = c.anchor;
        settings.marginX = settings.marginY = c.margin;
        settings.sizeMode = c.sizeMode;
        settings.fraction = c.fraction;
        settings.zoom = c.zoom;
        ASSERT_TRUE(PlaceMarkOnPhoto(editor, settings));
        EXPECT_EQ(MarkArea(), c.expected);
        EXPECT_EQ(controls.sizeSlider.position(), c.expectedSlider);
        EXPECT_EQ(Watermark()->transparency, settings.transparency);
        EXPECT_EQ(MarkLayout(editor).zoom, Watermark()->zoomX) << "the export takes the size shown";
    }
}

// Transparency 0 lies below the slider's range: the slider stops at its end, the view and
// the export take 0.
TEST_F(MarkSettingsTest, ValuesBeyondTheSlidersAreShownAndExportedAsAsked) {
    PutPhoto(400, 300);
    BatchOptions settings;
    settings.transparency = 0;
    settings.zoom = 1200;
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, settings));
    EXPECT_EQ(controls.opacitySlider.position(), 1);
    EXPECT_EQ(controls.sizeSlider.position(), 1000);
    EXPECT_EQ(Watermark()->transparency, 0);
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 300);
    const WatermarkLayout layout = MarkLayout(editor);
    EXPECT_EQ(layout.transparency, 0);
    EXPECT_EQ(layout.zoom, 1200);
    EXPECT_EQ(WindowSettings(editor).transparency, 0);
    // A drag keeps the size the slider cannot show.
    const int32_t id = editor.state.watermarkObjectId;
    OnObjectPressed(editor, id, 110, 10);
    OnPointerMoved(editor, 100, 0, id);
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 300);
}

// A preset or the last settings of an untiled mark keep no gap: 间距 keeps the gap it
// showed, with or without a photo, and switching tiling on again lays the tiles by it.
TEST_F(MarkSettingsTest, AnUntiledDocumentLeavesTheGapAsItWas) {
    EXPECT_EQ(editor.state.tileGap, kDefaultTileGap) << "the gap 间距 offers before any document";
    for (const bool photo : {true, false}) {
        SCOPED_TRACE(photo ? "with a photo" : "without a photo");
        if (photo) {
            PutPhoto(400, 300);
            PutMark(10, 20, 400);
        } else {
            canvas.RemoveObject(editor.state.pictureObjectId);
            editor.state.pictureObjectId = 0;
        }
        OnTilingChanged(editor, true, 25);
        EXPECT_EQ(PlaceMarkOnPhoto(editor, BatchOptions{}), photo);
        EXPECT_FALSE(controls.markSettingsShown.tiled);
        EXPECT_EQ(controls.markSettingsShown.gap, 25);
        EXPECT_EQ(editor.state.tileGap, 25);
    }
}

TEST_F(MarkSettingsTest, WithoutAPhotoThePlaceWaitsAndNothingMoves) {
    EXPECT_FALSE(PlaceMarkOnPhoto(editor, BatchOptions{}));
    EXPECT_EQ(editor.state.watermarkObjectId, 0);
    EXPECT_EQ(controls.sizeSlider.position(), 100);
}

TEST_F(MarkSettingsTest, TheExportTakesTheMarkWhereTheDragLeftIt) {
    PutPhoto(400, 300);
    PutMark(10, 20, 400);
    controls.opacitySlider.SetPosition(35);
    OnOpacityChanged(editor);
    OnObjectPressed(editor, editor.state.watermarkObjectId, 15, 25);
    OnPointerMoved(editor, 45, 65, editor.state.watermarkObjectId);
    OnObjectReleased(editor, editor.state.watermarkObjectId, editor.state.watermarkObjectId);

    const WatermarkLayout layout = MarkLayout(editor);
    EXPECT_EQ(layout.left, 40);
    EXPECT_EQ(layout.top, 60);
    EXPECT_EQ(layout.zoom, 400);
    EXPECT_EQ(layout.transparency, 35);
}

TEST_F(MarkSettingsTest, TheSettingsCarryTheMarksCornerToAPhotoOfAnotherShape) {
    PutPhoto(400, 300);
    PutMark(280, 180, 400);  // 100 x 100, 20 pixels in from the bottom-right corner
    editor.state.document.watermark = "/marks/shop.png";
    controls.opacitySlider.SetPosition(35);
    OnOpacityChanged(editor);
    const BatchOptions settings = WindowSettings(editor);
    EXPECT_EQ(settings.watermark, "/marks/shop.png");
    EXPECT_EQ(settings.transparency, 35);

    PutPhoto(300, 600);
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, settings));
    // The same share of the shorter side, the same gaps measured by it.
    EXPECT_EQ(MarkArea(), (CanvasRect{180, 480, 100, 100}));
}

// A preset's angle and tiling reach the view whatever its place does: a turned pattern
// of a mark larger than the photo is laid, not left at the old angle untiled.
TEST_F(MarkSettingsTest, APresetTurnsAndTilesTheMarkEvenWhereASingleMarkWouldNotFit) {
    PutPhoto(200, 600);
    PutMark(10, 20, 400);
    ASSERT_TRUE(UseWatermarkPicture(editor, SolidPicture(300, 40, 1, 2, 3)));
    BatchOptions preset;
    preset.angle = -30;
    preset.tile = true;
    preset.gap = Margin{0, 10};  // of the shorter side: 20 pixels
    preset.anchor = Anchor::Centre;
    preset.sizeMode = SizeMode::ShortSideFraction;
    preset.fraction = 1.2;  // 240 pixels wide on a photo 200 wide
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, preset));
    EXPECT_EQ(editor.state.document.angle, -30);
    EXPECT_EQ(Watermark()->picture, editor.turnedWatermark);
    EXPECT_EQ(MarkArea().width, 240);
    EXPECT_EQ(editor.state.tileGap, 20);
    EXPECT_FALSE(editor.state.tileObjectIds.empty());
    const WatermarkLayout layout = MarkLayout(editor);
    EXPECT_TRUE(layout.tiled);
    EXPECT_EQ(layout.gap, 20);

    // Without a photo the mark shown is turned at once; its place waits.
    canvas.RemoveObject(editor.state.pictureObjectId);
    editor.state.pictureObjectId = 0;
    preset.angle = 90;
    EXPECT_FALSE(PlaceMarkOnPhoto(editor, preset));
    EXPECT_EQ(editor.state.document.angle, 90);
    EXPECT_EQ(Watermark()->picture, editor.turnedWatermark);
}

// What the window shows, kept as a preset or as the last settings and read back, is the
// same document, and shows the same view pixel for pixel whatever was on screen between:
// picture and text marks, a place near (not at) the middle of an axis, sizes that no
// fraction of the photo gives as a round number, a transparency the slider cannot show.
TEST_F(MarkSettingsTest, DocumentsWrittenAndReadBackAreEqualAndShowTheSameView) {
    namespace fs = std::filesystem;
    const fs::path config = fs::path(::testing::TempDir()) / "document-round-trips";
    fs::remove_all(config);
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", config.string());
    const fs::path markFile = config / "Shop #2" / "mark.png";  // the last settings keep only a mark that is there
    fs::create_directories(markFile.parent_path());
    std::ofstream(markFile) << "mark";
    const TextMarkStyle style{"Sale #1 today  \nsecond line", "", 40};
    const SharedPicture lettering = SolidPicture(180, 60, 250, 250, 250);
    const TextMarkDrawer drawText = [&](const TextMarkStyle&) -> Result<SharedPicture> { return lettering; };

    struct Case {
        const char* name;
        bool text;
        int32_t zoom;
        int32_t angle;
        bool tiled;
        int32_t transparency;
        double atX, atY;  // the mark's left and top as shares of the room the photo leaves it
        bool sizedBeforeAPhoto;
    };
    const Case cases[] = {
        {"a turned pattern kept to the bottom-right corner", false, 300, -30, true, 0, 0.97, 0.96, false},
        {"a text near the middle across, at an odd size", true, 737, 0, false, 35, 0.53, 0.1, false},
        {"a picture turned a quarter, near the middle down", false, 451, 90, false, 60, 0.2, 0.46, true},
        {"a turned text pattern at the very middle", true, 613, -30, true, 20, 0.5, 0.5, false},
        {"a turned pattern hanging over the top-left corner", false, 300, -30, true, 0, -0.2, -0.3, false},
    };
    const auto view = [&] {
        const ByteBlock shot = canvas.Snapshot(0, 0, 400, 300);
        return std::vector<uint8_t>(shot.data(), shot.data() + shot.size());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sizedBeforeAPhoto) {
            canvas.RemoveObject(editor.state.pictureObjectId);
            controls.sizeSlider.SetPosition(222);
            OnSizeChanged(editor);
        }
        PutPhoto(400, 300);
        if (c.text) {
            UseTextMark(editor, lettering, style);
        } else {
            UseWatermarkPicture(editor, samplePicture);
            editor.state.document.watermark = markFile.string();
            editor.state.document.textMark = {};
        }
        OnTilingChanged(editor, c.tiled, c.tiled ? 9 : 0);
        ASSERT_TRUE(OnMarkAngleChanged(editor, c.angle));
        controls.sizeSlider.SetPosition(c.zoom);
        OnSizeChanged(editor);
        SetMarkTransparency(editor, c.transparency);
        const CanvasRect area = MarkArea();
        const auto left = static_cast<int32_t>(std::lround(c.atX * (400 - area.width)));
        const auto top = static_cast<int32_t>(std::lround(c.atY * (300 - area.height)));
        const int32_t id = editor.state.watermarkObjectId;
        OnObjectPressed(editor, id, area.x + 5, area.y + 5);
        OnPointerMoved(editor, left + 5, top + 5, id);
        OnObjectReleased(editor, id, id);
        ASSERT_EQ(MarkArea(), (CanvasRect{left, top, area.width, area.height}));
        const MarkDocument document = WindowSettings(editor);
        const std::vector<uint8_t> before = view();
        const WatermarkLayout seen = MarkLayout(editor);

        MarkDocument fromPreset = WindowExportDefaults();
        ASSERT_FALSE(ReadPreset(WritePreset(document), fromPreset));
        EXPECT_EQ(fromPreset, document) << "document -> preset -> document";
        SaveLastSettings(editor);
        const std::optional<MarkDocument> last = ReadLastSettings(drawText);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, document) << "document -> last settings -> document";

        for (const MarkDocument& read : {fromPreset, *last}) {
            // Something else on screen first.
            OnTilingChanged(editor, !c.tiled, 0);
            ASSERT_TRUE(OnMarkAngleChanged(editor, 45));
            SetMarkTransparency(editor, 70);
            PutMark(0, 0, 800);

            ASSERT_TRUE(PlaceMarkOnPhoto(editor, read));
            EXPECT_EQ(MarkDocument(WindowSettings(editor)), document);
            // A pattern's origin may come back whole repeats away: the same tiles.
            const auto origin = [&](const WatermarkLayout& layout) {
                if (!layout.tiled) return TilePosition{layout.left, layout.top};
                return PatternOriginOnPhoto(area.width, area.height, layout.gap, layout.left, layout.top);
            };
            const WatermarkLayout again = MarkLayout(editor);
            EXPECT_EQ(std::tuple(origin(again), again.zoom, again.transparency, again.tiled, again.gap),
                      std::tuple(origin(seen), seen.zoom, seen.transparency, seen.tiled, seen.gap));
            EXPECT_TRUE(view() == before);
            EXPECT_EQ(controls.opacitySlider.position(), std::max(c.transparency, 1)) << "the slider stops at its end";
        }
    }
}

}  // namespace
}  // namespace quorvane::testing_support

namespace quorvane::testing_support {
namespace {

TEST_F(MarkSettingsTest, ATurnedPatternGoesToTheExportAndTheSettingsAndFollowsAPreset) {
    PutPhoto(400, 300);
    PutMark(10, 20, 400);
    ASSERT_TRUE(OnMarkAngleChanged(editor, 90));
    OnTilingChanged(editor, true, 12);
    const WatermarkLayout layout = MarkLayout(editor);
    EXPECT_TRUE(layout.tiled);
    EXPECT_EQ(layout.gap, 12);
    const BatchOptions settings = WindowSettings(editor);
    EXPECT_EQ(settings.angle, 90);
    EXPECT_TRUE(settings.tile);
    EXPECT_EQ(settings.gap, (Margin{0, 4})) << "12 pixels of the shorter side's 300";

    // A preset that moves the mark moves the whole pattern, placed by the turned size.
    BatchOptions preset = settings;
    preset.at.reset();
    preset.anchor = Anchor::TopLeft;
    preset.marginX = preset.marginY = Margin{};
    preset.sizeMode = SizeMode::PerMille;
    preset.zoom = 400;
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, preset));
    EXPECT_EQ(MarkArea(), (CanvasRect{0, 0, 100, 100}));
    // Steps of 100 + 12, every other row shifted by half of one: nothing of the pattern
    // that hung from (10, 20) is left behind.
    const auto onGrid = [](int32_t at, int32_t step) { return (at % step + step) % step == 0; };
    ASSERT_FALSE(editor.state.tileObjectIds.empty());
    for (const CanvasObject& object : canvas.objects()) {
        if (object.id == editor.state.pictureObjectId) continue;
        EXPECT_TRUE(onGrid(object.left, 56) && onGrid(object.top, 112)) << object.left << "," << object.top;
    }

    // One saved without them leaves the mark alone and upright.
    preset.angle = 0;
    preset.tile = false;
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, preset));
    EXPECT_EQ(editor.state.document.angle, 0);
    EXPECT_EQ(Watermark()->picture, samplePicture);
    EXPECT_TRUE(editor.state.tileObjectIds.empty());
    EXPECT_EQ(canvas.objects().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing_support
