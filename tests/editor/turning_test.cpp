// The mark's angle: the turned picture is made once per angle or mark, turns about the
// mark's centre, changes what a press hits, and is refused whole when too large.

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/sizing.h"
#include "editor/turning.h"

namespace quorvane::testing_support {
namespace {

// A 600 x 400 photo, and a 100 x 20 opaque bar as the mark, centred at (300, 200).
class Turning : public EditorTest {
protected:
    Turning() {
        PutProductPicture(SolidPicture(600, 400, 50, 50, 50));
        canvas.SetEventSink(&events);
        controls.sizeSlider.SetPosition(1000);
        objectTemplate.SetZoom(1000);
        editor.state.watermarkLeft = 250;
        editor.state.watermarkTop = 190;
        UseWatermarkPicture(editor, bar);
    }

    CanvasRect WatermarkBox() const {
        const int32_t id = editor.state.watermarkObjectId;
        return {canvas.GetObjectLeft(id), canvas.GetObjectTop(id), canvas.GetObjectWidth(id),
                canvas.GetObjectHeight(id)};
    }
    bool MarkIsHitAt(int32_t x, int32_t y) const { return canvas.ObjectAt(x, y) == editor.state.watermarkObjectId; }

    SharedPicture bar = SolidPicture(100, 20, 0, 0, 255);
    EditorCanvasEvents events{editor};
};

TEST_F(Turning, AtAngleZeroTheMarkIsThePictureItself) {
    EXPECT_EQ(Watermark()->picture, bar);
    ASSERT_TRUE(OnMarkAngleChanged(editor, 90));
    ASSERT_TRUE(OnMarkAngleChanged(editor, 0));
    EXPECT_EQ(Watermark()->picture, bar);
    EXPECT_EQ(editor.turnedWatermark, nullptr);
}

TEST_F(Turning, TurnsAboutTheCentreWhereverTheAngleGoes) {
    for (int32_t degrees : {90, -30, 45, 180, -90, 0}) {
        SCOPED_TRACE(degrees);
        ASSERT_TRUE(OnMarkAngleChanged(editor, degrees));
        const CanvasRect box = WatermarkBox();
        EXPECT_NEAR(box.x + box.width / 2.0, 300, 0.5);
        EXPECT_NEAR(box.y + box.height / 2.0, 200, 0.5);
        EXPECT_EQ(canvas.objects().size(), 2u);
    }
    EXPECT_EQ(WatermarkBox(), (CanvasRect{250, 190, 100, 20})) << "back at 0, exactly where it was";
}

TEST_F(Turning, RotationChangesTheHitArea) {
    // At 0 the bar lies across: its ends are hit, above and below its middle is not.
    EXPECT_TRUE(MarkIsHitAt(255, 200));
    EXPECT_FALSE(MarkIsHitAt(300, 160));

    ASSERT_TRUE(OnMarkAngleChanged(editor, 90));
    EXPECT_EQ(WatermarkBox(), (CanvasRect{290, 150, 20, 100}));
    EXPECT_FALSE(MarkIsHitAt(255, 200));
    EXPECT_TRUE(MarkIsHitAt(300, 160));

    // At 45 the box is a square around the bar; its corners are transparent and let
    // the press through to the photo.
    ASSERT_TRUE(OnMarkAngleChanged(editor, 45));
    const CanvasRect box = WatermarkBox();
    EXPECT_GT(box.width, 80);
    EXPECT_EQ(canvas.ObjectAt(box.x + 1, box.y + 1), editor.state.pictureObjectId);
    EXPECT_EQ(canvas.ObjectAt(static_cast<int32_t>(box.right()) - 2, static_cast<int32_t>(box.bottom()) - 2),
              editor.state.pictureObjectId);
    EXPECT_TRUE(MarkIsHitAt(300, 200));
    EXPECT_TRUE(MarkIsHitAt(330, 230)) << "down the bar's turned length";
    canvas.HandlePress(box.x + 1, box.y + 1);
    EXPECT_EQ(editor.state.isDragging, DragState::Idle) << "a press on a clear corner takes nothing";
}

TEST_F(Turning, DragsAndResizesReuseTheTurnedPictureUntilTheAngleOrMarkChanges) {
    ASSERT_TRUE(OnMarkAngleChanged(editor, -30));
    const SharedPicture turned = Watermark()->picture;
    ASSERT_NE(turned, bar);

    canvas.HandlePress(300, 200);
    for (int32_t step = 1; step <= 5; ++step) canvas.HandleMove(300 + step * 7, 200 + step, true);
    canvas.HandleRelease(335, 205);
    controls.sizeSlider.SetPosition(500);
    OnSizeChanged(editor);
    EXPECT_EQ(Watermark()->picture, turned) << "not turned again by a drag or a resize";

    ASSERT_TRUE(OnMarkAngleChanged(editor, -31));
    EXPECT_NE(Watermark()->picture, turned);
    const SharedPicture again = Watermark()->picture;
    UseWatermarkPicture(editor, SolidPicture(40, 40, 1, 2, 3));
    EXPECT_NE(Watermark()->picture, again) << "a new mark comes turned to the angle";
    EXPECT_EQ(editor.state.document.angle, -31);
    EXPECT_GT(canvas.GetObjectWidth(editor.state.watermarkObjectId), 20) << "at half size, turned: wider than 40 / 2";
}

TEST_F(Turning, AMarkTooLargeToTurnIsRefusedWholeAndSaysWhy) {
    // Turned by 45 degrees, a 30000 x 10 strip needs a box of 450 megapixels.
    const SharedPicture strip = SolidPicture(30000, 10, 0, 0, 255);
    UseWatermarkPicture(editor, strip);
    ASSERT_EQ(Watermark()->picture, strip);
    EXPECT_FALSE(OnMarkAngleChanged(editor, 45));
    EXPECT_EQ(editor.state.document.angle, 0);
    EXPECT_EQ(Watermark()->picture, strip);
    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].caption, "错误：");
    EXPECT_TRUE(controls.messages[0].text.starts_with("旋转后的水印太大：图片为 ")) << controls.messages[0].text;

    // And a mark that cannot be turned to the angle already set is not taken.
    UseWatermarkPicture(editor, bar);
    ASSERT_TRUE(OnMarkAngleChanged(editor, 45));
    const SharedPicture shown = Watermark()->picture;
    UseWatermarkPicture(editor, strip);
    EXPECT_EQ(Watermark()->picture, shown);
    EXPECT_EQ(editor.watermarkPicture, bar);
    EXPECT_EQ(controls.messages.size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing_support
