// Size and transparency of the watermark, the canvas's size and the scroll rule.

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

using Sizing = EditorTest;

// A 600 x 400 photo and a 100 x 60 watermark, loaded at (left, top) while the size
// slider stood at `size`.
class Resizing : public EditorTest {
protected:
    Resizing() {
        PutProductPicture(SolidPicture(600, 400, 50, 50, 50));
        canvas.SetEventSink(&events);
    }

    void LoadWatermarkAt(int32_t left, int32_t top, int32_t size = 1000) {
        controls.sizeSlider.SetPosition(size);
        editor.state.markZoom = size;  // as the size change that moved the slider left it
        editor.state.watermarkLeft = left;
        editor.state.watermarkTop = top;
        LoadWatermark(editor, WriteBmp("mark.bmp", 100, 60).string());
        ASSERT_EQ(Watermark()->left, left);
    }

    void MoveSizeSlider(int32_t size) {
        controls.sizeSlider.SetPosition(size);
        OnSizeChanged(editor);
    }

    CanvasRect WatermarkBox() const {
        const int32_t id = editor.state.watermarkObjectId;
        return {canvas.GetObjectLeft(id), canvas.GetObjectTop(id), canvas.GetObjectWidth(id),
                canvas.GetObjectHeight(id)};
    }

    EditorCanvasEvents events{editor};
};

TEST_F(Resizing, ZoomsAboutTheWatermarksCentreAndClampsNothing) {
    struct Case {
        const char* where;
        int32_t left, top, placedSize;
        int32_t size;
        CanvasRect expected;
    };
    const Case cases[] = {
        {"lower-right corner, halved", 500, 340, 1000, 500, {525, 355, 50, 30}},
        {"top-left corner, halved", 0, 0, 1000, 500, {25, 15, 50, 30}},
        {"same size stays put", 250, 170, 1000, 1000, {250, 170, 100, 60}},
        {"odd shrink, half pixel cut", 500, 340, 1000, 333, {533, 360, 33, 20}},
        {"partly off the top-left, cut toward zero", -40, -20, 1000, 250, {-2, 2, 25, 15}},
        {"grown from the lower-right corner, reaches past it", 550, 370, 500, 1000, {525, 355, 100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LoadWatermarkAt(c.left, c.top, c.placedSize);
        MoveSizeSlider(c.size);
        EXPECT_EQ(WatermarkBox(), c.expected);
        EXPECT_EQ(Watermark()->zoomX, c.size);
        EXPECT_EQ(objectTemplate.zoom(), c.size);
        EXPECT_EQ(canvas.objects().size(), 2u) << "each change replaces the one watermark";
    }
}

TEST_F(Resizing, SliderMovedToAndFroNeverMakesTheWatermarkCreep) {
    LoadWatermarkAt(500, 340);
    for (int round = 0; round < 50; ++round) {
        for (int32_t size : {333, 777, 1, 501, 999}) MoveSizeSlider(size);
    }
    MoveSizeSlider(1);
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 0) << "too small to show";
    MoveSizeSlider(1000);
    EXPECT_EQ(WatermarkBox(), (CanvasRect{500, 340, 100, 60}));
}

TEST_F(Resizing, DragLoadAndResizeEachWorkFromWhereTheWatermarkIs) {
    LoadWatermarkAt(500, 340);
    MoveSizeSlider(500);
    ASSERT_EQ(WatermarkBox(), (CanvasRect{525, 355, 50, 30}));

    // Taken where it now is, and moved 10 left and 5 up.
    canvas.HandlePress(540, 365);
    canvas.HandleMove(540, 365, true);
    canvas.HandleMove(530, 360, true);
    canvas.HandleRelease(530, 360);
    ASSERT_EQ(WatermarkBox(), (CanvasRect{515, 350, 50, 30}));

    MoveSizeSlider(1000);
    EXPECT_EQ(WatermarkBox(), (CanvasRect{490, 335, 100, 60}));
    LoadWatermark(editor, WriteBmp("other.bmp", 40, 40).string());
    EXPECT_EQ(WatermarkBox(), (CanvasRect{490, 335, 40, 40})) << "a new watermark replaces it in place";
}

TEST_F(Sizing, FirstSizeChangeMakesWatermarkWhereALoadedOneWouldGo) {
    PutProductPicture(SolidPicture(600, 400, 50, 50, 50));
    editor.state.watermarkLeft = 30;
    editor.state.watermarkTop = 20;
    controls.sizeSlider.SetPosition(500);
    OnSizeChanged(editor);
    ASSERT_NE(Watermark(), nullptr);
    EXPECT_EQ(Watermark()->left, 30);
    EXPECT_EQ(Watermark()->top, 20);
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 125);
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
