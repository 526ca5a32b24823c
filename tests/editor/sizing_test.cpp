// Size and transparency of the watermark, the canvas's size and the scroll rule.

#include "editor_fixture.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

using Sizing = EditorTest;

struct ResizeCase {
    int32_t size;
    int32_t lastLeft, lastTop;
    int32_t expectLeft, expectTop, expectWidth;
};

TEST_F(Sizing, SizeChangeScalesLastDraggedPositionAboutOrigin) {
    const ResizeCase cases[] = {
        {500, 400, 300, 200, 150, 125},
        {1000, 400, 300, 400, 300, 250},
        {500, -5, 3, -2, 1, 125},  // cut toward zero, not down
        {2, 400, 300, 0, 0, 1},
    };
    PutProductPicture(SolidPicture(600, 400, 50, 50, 50));
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        editor.state.lastDragLeft = c.lastLeft;
        editor.state.lastDragTop = c.lastTop;
        controls.sizeSlider.SetPosition(c.size);
        OnSizeChanged(editor);
        ASSERT_NE(Watermark(), nullptr);
        EXPECT_EQ(Watermark()->left, c.expectLeft);
        EXPECT_EQ(Watermark()->top, c.expectTop);
        EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), c.expectWidth);
        EXPECT_EQ(objectTemplate.zoom(), c.size);
        EXPECT_EQ(editor.state.watermarkLeft, c.lastLeft) << "the unscaled position is kept";
        EXPECT_EQ(editor.state.watermarkTop, c.lastTop);
    }
    EXPECT_EQ(canvas.objects().size(), 2u) << "each change replaces the one watermark";
}

// Before any watermark is loaded the template may hold the product photo; the
// watermark must still be the sample picture, and after a load the loaded one.
TEST_F(Sizing, WatermarkIsMadeFromWatermarkPictureNotTemplatesCurrentOne) {
    SharedPicture photo = SolidPicture(600, 400, 50, 50, 50);
    PutProductPicture(photo);
    ASSERT_EQ(objectTemplate.picture(), photo);
    OnSizeChanged(editor);
    ASSERT_NE(Watermark(), nullptr);
    EXPECT_EQ(Watermark()->picture, samplePicture);

    SharedPicture loaded = SolidPicture(30, 30, 1, 2, 3);
    editor.watermarkPicture = loaded;
    objectTemplate.SetPicture(photo);
    OnSizeChanged(editor);
    EXPECT_EQ(Watermark()->picture, loaded);
}

TEST_F(Sizing, OpacitySliderSetsWatermarkTransparency) {
    RecreateWatermark(editor, 0, 0);
    controls.opacitySlider.SetPosition(73);
    OnOpacityChanged(editor);
    EXPECT_EQ(Watermark()->transparency, 73);
}

struct FitCase {
    int32_t pictureWidth;
    bool expectScrollEnabled;
    int32_t expectScrollMaximum;
};

TEST_F(Sizing, CanvasIsPicturePlusBorderAndScrollBarFollowsPictureWidth) {
    // A view 551 columns wide: the last position shows the last column at its right.
    const FitCase cases[] = {{100, false, 1}, {551, false, 1}, {552, true, 2}, {1000, true, 450}};
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.pictureWidth);
        controls.scrollEnabled = !c.expectScrollEnabled;
        controls.scrollBar.SetMaximum(100);
        objectTemplate.SetPicture(SolidPicture(c.pictureWidth, 70, 50, 50, 50));
        canvas.RemoveObject(editor.state.pictureObjectId);
        editor.state.pictureObjectId = canvas.CreateObject(objectTemplate, 0, 0, true);
        FitCanvasToPicture(editor);
        EXPECT_EQ(canvas.width(), c.pictureWidth + 2);
        EXPECT_EQ(canvas.height(), 72);
        EXPECT_EQ(canvas.drawingArea(), (CanvasRect{0, 0, c.pictureWidth, 70}));
        EXPECT_EQ(controls.scrollEnabled, c.expectScrollEnabled);
        EXPECT_EQ(controls.scrollBar.maximum(), c.expectScrollMaximum);
    }
}

TEST_F(Sizing, WithoutPictureCanvasStaysEmpty) {
    OnSizeChanged(editor);
    EXPECT_EQ(canvas.width(), 0);
    EXPECT_EQ(canvas.height(), 0);
    EXPECT_FALSE(controls.scrollEnabled);
}

TEST_F(Sizing, ScrollBarMovesCanvasLeftOnlyFromItsHomePlaceAndWithinItsRange) {
    PutProductPicture(SolidPicture(900, 70, 50, 50, 50));
    FitCanvasToPicture(editor);
    canvas.SetTop(40);
    // The minimum is the canvas's first place, with its first column in sight; the bar
    // ends where the picture's last column meets the view's right edge.
    for (const auto& [position, left] : {std::pair{120, 3 - 119}, std::pair{1, 3}, std::pair{5000, 3 - 349}}) {
        controls.scrollBar.SetPosition(position);
        EXPECT_EQ(canvas.left(), left) << position;
        EXPECT_EQ(canvas.top(), 40);
    }

    // A narrower picture that still needs the bar shortens it; the canvas follows.
    objectTemplate.SetPicture(SolidPicture(700, 70, 50, 50, 50));
    canvas.RemoveObject(editor.state.pictureObjectId);
    editor.state.pictureObjectId = canvas.CreateObject(objectTemplate, 0, 0, true);
    FitCanvasToPicture(editor);
    EXPECT_EQ(controls.scrollBar.position(), 150);
    EXPECT_EQ(canvas.left(), 3 - 149);
}

}  // namespace
}  // namespace quorvane::testing_support
