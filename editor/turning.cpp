#include "editor/turning.h"

#include <new>

#include "canvas/rotate_picture.h"
#include "picture/picture_limits.h"
#include "editor/editor_texts.h"
#include "editor/sizing.h"

namespace quorvane {

const SharedPicture& ShownWatermarkPicture(const EditorContext& editor) {
    return editor.state.markAngle == 0 ? editor.watermarkPicture : editor.turnedWatermark;
}

Result<SharedPicture> TurnPicture(const SharedPicture& picture, int32_t degrees) {
    if (degrees % 360 == 0 || !picture) return picture;
    const TurnedSize size = RotatedSize(picture->width(), picture->height(), degrees);
    if (Status fits = CheckPictureSize(size.width, size.height); !fits) return Fail(fits.reason());
    try {
        return RotatePicture(*picture, degrees);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to render the picture");
    }
}

bool SetWatermarkPicture(EditorContext& editor, SharedPicture picture, int32_t degrees) {
    Result<SharedPicture> turned = TurnPicture(picture, degrees);
    if (!turned) {
        editor.controls.ShowMessage(TurnFailedText(turned.reason()), std::string(kErrorCaption));
        return false;
    }
    editor.watermarkPicture = std::move(picture);
    editor.state.markAngle = degrees;
    editor.turnedWatermark = degrees == 0 ? nullptr : std::move(turned).value();
    return true;
}

bool OnMarkAngleChanged(EditorContext& editor, int32_t degrees) {
    if (!SetWatermarkPicture(editor, editor.watermarkPicture, degrees)) return false;
    // Before the first watermark is shown there is nothing to turn yet; it is made
    // turned when it comes.
    if (editor.canvas.FindObject(editor.state.watermarkObjectId) != nullptr) RemakeWatermarkAboutCentre(editor);
    return true;
}

}  // namespace quorvane
