// The mark between the editor and the export's settings: where an export puts it, how a
// preset or the last settings place it on the photo shown, and how its place carries
// over to photos of another shape.

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/mark_settings.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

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
        objectTemplate.SetZoom(zoom);
        RecreateWatermark(editor, left, top);
        RememberWatermarkCentre(editor);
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
        // 300 pixels would be a zoom of 1200, beyond the slider: the largest it shows, in its corner.
        {"larger than the slider reaches", Anchor::TopRight, {5, 0}, SizeMode::ShortSideFraction, 1.0, 0, {145, 5, 250, 250}, 1000},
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
        EXPECT_EQ(Watermark()->transparency, controls.opacitySlider.position());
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
    editor.watermarkFile = "/marks/shop.png";
    controls.opacitySlider.SetPosition(35);
    const BatchOptions settings = WindowSettings(editor);
    EXPECT_EQ(settings.watermark, "/marks/shop.png");
    EXPECT_EQ(settings.transparency, 35);

    PutPhoto(300, 600);
    ASSERT_TRUE(PlaceMarkOnPhoto(editor, settings));
    // The same share of the shorter side, the same gaps measured by it.
    EXPECT_EQ(MarkArea(), (CanvasRect{180, 480, 100, 100}));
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
    EXPECT_EQ(settings.gap, (Margin{12, 0}));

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
    EXPECT_EQ(editor.state.markAngle, 0);
    EXPECT_EQ(Watermark()->picture, samplePicture);
    EXPECT_TRUE(editor.state.tileObjectIds.empty());
    EXPECT_EQ(canvas.objects().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing_support
