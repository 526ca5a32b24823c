// Loading product pictures and watermarks from files, including files that fail.

#include <algorithm>

#include "editor_fixture.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"
#include "editor/dragging.h"
#include "editor/editor_texts.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

using Loading = EditorTest;

TEST_F(Loading, PictureReplacesPreviousOneAndKeepsWatermark) {
    controls.AnswerNextDialog(WriteBmp("first.bmp", 300, 200).string());
    OnLoadPictureClicked(editor);
    EXPECT_EQ(controls.dialogType, FileDialogType::Open);
    EXPECT_EQ(controls.dialogFilter, "图像文件|*.bmp;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.png;*.heic;*.heif;*.hif;*.avif;*.webp");
    const int32_t firstId = editor.state.pictureObjectId;
    ASSERT_EQ(canvas.GetObjectWidth(firstId), 300) << "BMP decoding is needed here";
    RecreateWatermark(editor, 5, 5);

    LoadPicture(editor, WriteBmp("second.bmp", 120, 90).string());
    EXPECT_EQ(canvas.FindObject(firstId), nullptr);
    ASSERT_EQ(canvas.objects().size(), 2u);
    EXPECT_EQ(canvas.objects().front().id, editor.state.pictureObjectId);
    EXPECT_EQ(canvas.objects().back().id, editor.state.watermarkObjectId);
    EXPECT_EQ(canvas.width(), 122);
    EXPECT_EQ(canvas.height(), 92);
    EXPECT_TRUE(controls.messages.empty());
    // Only a JPEG's bytes are kept for exports.
    EXPECT_EQ(editor.photoBytes, nullptr);
}

// A phone photo stored on its side stands upright on the canvas (and so in the saved
// file); a watermark is taken as it is stored.
TEST_F(Loading, PhonePhotoIsTurnedUprightFromItsExifOrientation) {
    std::vector<uint8_t> sideways =
        testing_files::EncodeJpeg(*SolidPicture(40, 30, 9, 9, 9), 90, testing_files::ExifBlock(false, 8));
    WriteBytes(folder / "phone.jpg", sideways);
    LoadPicture(editor, (folder / "phone.jpg").string());
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.pictureObjectId), 30);
    EXPECT_EQ(canvas.GetObjectHeight(editor.state.pictureObjectId), 40);
    EXPECT_EQ(canvas.width(), 32);
    EXPECT_EQ(canvas.height(), 42);

    // Exports carry the bits of the photo as read here over.
    ASSERT_NE(editor.photoBytes, nullptr);
    EXPECT_TRUE(std::ranges::equal(editor.photoBytes->bytes(), sideways));

    LoadWatermark(editor, (folder / "phone.jpg").string());
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 40);
}

TEST_F(Loading, PictureAfterSizeChangeIsShownAtFullSize) {
    PutProductPicture(SolidPicture(50, 50, 1, 1, 1));
    controls.sizeSlider.SetPosition(400);
    controls.sizeSlider.SetMaximum(700);
    OnSizeChanged(editor);
    ASSERT_EQ(objectTemplate.zoom(), 400);

    LoadPicture(editor, WriteBmp("photo.bmp", 300, 200).string());
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.pictureObjectId), 300);
    EXPECT_EQ(canvas.GetObjectHeight(editor.state.pictureObjectId), 200);
    EXPECT_EQ(controls.sizeSlider.position(), 1000);
    EXPECT_EQ(controls.sizeSlider.minimum(), 1);
    EXPECT_EQ(controls.sizeSlider.maximum(), 1000);
}

TEST_F(Loading, WatermarkGoesWherePictureLoadLeftIt) {
    PutProductPicture(SolidPicture(300, 200, 1, 1, 1));
    editor.state.watermarkLeft = 40;
    editor.state.watermarkTop = 30;
    controls.opacitySlider.SetPosition(20);
    OnOpacityChanged(editor);
    controls.AnswerNextDialog(WriteBmp("mark.bmp", 60, 50).string());
    OnLoadWatermarkClicked(editor);
    ASSERT_NE(Watermark(), nullptr);
    EXPECT_EQ(Watermark()->left, 40);
    EXPECT_EQ(Watermark()->top, 30);
    EXPECT_EQ(Watermark()->transparency, 20);
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 60);
    EXPECT_EQ(canvas.objects().back().id, editor.state.watermarkObjectId);

    // Without a mark shown, a picture load puts the next one at the origin.
    canvas.RemoveObject(editor.state.watermarkObjectId);
    LoadPicture(editor, WriteBmp("photo.bmp", 300, 200).string());
    controls.AnswerNextDialog(WriteBmp("mark2.bmp", 70, 70).string());
    OnLoadWatermarkClicked(editor);
    EXPECT_EQ(Watermark()->left, 0);
    EXPECT_EQ(Watermark()->top, 0);
    EXPECT_EQ(editor.watermarkPicture->width(), 70);
}

// The next photo, of any size and shape, gets the mark at the same place relative to it
// and at the same share of its shorter side, as a folder run carries it: a mark put on a
// large photo never ends up off a small one.
TEST_F(Loading, TheNextPhotoKeepsTheMarkWhereItSitsRelativeToThePhoto) {
    LoadPicture(editor, WriteBmp("large.bmp", 1200, 800).string());
    LoadWatermark(editor, WriteBmp("mark.bmp", 200, 100).string());
    RecreateWatermark(editor, 1200 - 200 - 80, 800 - 100 - 40);  // 10% and 5% of the shorter side in
    RememberWatermarkCentre(editor);
    RecordMarkPlace(editor);  // as a drag leaves it

    struct Case {
        int32_t width, height;
        CanvasRect expected;
    };
    const Case cases[] = {
        {300, 400, {300 - 75 - 30, 400 - 38 - 15, 75, 38}},  // portrait: 25% of 300 wide
        {900, 600, {900 - 150 - 60, 600 - 75 - 30, 150, 75}},
        {1200, 800, {920, 660, 200, 100}},  // back on the first photo's size: where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        LoadPicture(editor, WriteBmp("next.bmp", c.width, c.height).string());
        const int32_t id = editor.state.watermarkObjectId;
        EXPECT_EQ((CanvasRect{canvas.GetObjectLeft(id), canvas.GetObjectTop(id), canvas.GetObjectWidth(id),
                              canvas.GetObjectHeight(id)}),
                  c.expected);
    }
    EXPECT_TRUE(controls.messages.empty());
}

// A drag moves the place a new mark (a loaded picture, a text confirmed again) comes to,
// step by step, not only at the press.
TEST_F(Loading, AMarkMadeAfterADragComesWhereTheDragLeftTheLastOne) {
    PutProductPicture(SolidPicture(300, 200, 1, 1, 1));
    RecreateWatermark(editor, 10, 20);
    const int32_t id = editor.state.watermarkObjectId;
    OnObjectPressed(editor, id, 15, 25);
    OnPointerMoved(editor, 60, 45, id);
    OnPointerMoved(editor, 95, 75, editor.state.watermarkObjectId);
    OnObjectReleased(editor, editor.state.watermarkObjectId, editor.state.watermarkObjectId);

    ASSERT_TRUE(UseWatermarkPicture(editor, SolidPicture(40, 30, 1, 2, 3)));
    EXPECT_EQ(Watermark()->left, 90);
    EXPECT_EQ(Watermark()->top, 70);
    UseTextMark(editor, SolidPicture(50, 20, 1, 2, 3), TextMarkStyle{"Sale"});
    EXPECT_EQ(Watermark()->left, 90);
    EXPECT_EQ(Watermark()->top, 70);
}

TEST_F(Loading, CancelledDialogChangesNothing) {
    OnLoadPictureClicked(editor);
    OnLoadWatermarkClicked(editor);
    EXPECT_EQ(controls.dialogsOpened, 2);
    EXPECT_TRUE(canvas.objects().empty());
    EXPECT_TRUE(controls.messages.empty());
}

}  // namespace
}  // namespace quorvane::testing_support
