/*
 * Keeps the unturned watermark picture and, for a non-zero angle, a copy turned by TurnMark;
 * ShownWatermarkPicture picks which one watermark objects are made from. SetWatermarkPicture makes
 * the turned copy before it changes any state, so a failed turn leaves the picture, the angle and
 * the copy as they were. OnMarkAngleChanged calls it again with the current picture.
 */
#include "editor/turning.h"

#include "batch/turned_mark.h"
#include "editor/editor_texts.h"
#include "editor/mark_settings.h"
#include "editor/sizing.h"

namespace quorvane {

const SharedPicture& ShownWatermarkPicture(const EditorContext& editor) {
    return editor.turnedDegrees == 0 ? editor.watermarkPicture : editor.turnedWatermark;
}

bool SetWatermarkPicture(EditorContext& editor, SharedPicture picture, int32_t degrees) {
    SharedPicture turned;
    // At zero degrees, or without a picture, no copy is made and the turned slot is emptied.
    if (picture && degrees != 0) {
        Result<SharedPicture> made = TurnMark(picture, degrees);
        if (!made) {
            editor.controls.ShowMessage(ReasonInWindowLanguage(made.reason()), std::string(kErrorCaption));
            return false;
        }
        turned = std::move(made).value();
    }
    editor.watermarkPicture = std::move(picture);
    editor.turnedDegrees = degrees;
    editor.turnedWatermark = std::move(turned);
    return true;
}

bool OnMarkAngleChanged(EditorContext& editor, int32_t degrees) {
    if (!SetWatermarkPicture(editor, editor.watermarkPicture, degrees)) return false;
    // Recorded only after the turn has succeeded.
    editor.state.document.angle = degrees;
    // Before the first watermark is shown there is nothing to turn yet; it is made
    // turned when it comes.
    if (editor.canvas.FindObject(editor.state.watermarkObjectId) != nullptr) {
        RemakeWatermarkAboutCentre(editor);
        RecordMarkPlace(editor);
    }
    return true;
}

}  // namespace quorvane
