#include "editor/saving.h"

#include <filesystem>
#include <memory>

#include "encode/bmp_encoder.h"
#include "encode/canvas_file.h"
#include "storage/temporary_files.h"
#include "editor/editor_texts.h"

namespace quorvane {

namespace {

bool HasProductPicture(const EditorContext& editor) {
    const int32_t id = editor.state.pictureObjectId;
    return editor.canvas.GetObjectWidth(id) > 0 && editor.canvas.GetObjectHeight(id) > 0;
}

// The save dialog asks about the chosen name only, never about the name written to. A
// folder of that name is not replaced but reported by the write.
bool WouldReplaceFile(const std::string& outputName) {
    std::error_code unknown;
    const std::filesystem::file_status status = std::filesystem::status(outputName, unknown);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::string SaveOutputName(const std::string& chosenName) { return chosenName + std::string(kOutputNameSuffix); }

bool SaveUnderWay(EditorContext& editor) {
    if (editor.state.saving == SaveState::Idle) return false;
    editor.controls.ShowMessage(SaveUnderWayText(), std::string(kInfoCaption));
    return true;
}

void OnSaveClicked(EditorContext& editor) {
    EditorControls& controls = editor.controls;
    if (SaveUnderWay(editor)) return;
    if (!HasProductPicture(editor)) {
        controls.ShowMessage(NothingToSaveText(), std::string(kInfoCaption));
        return;
    }
    controls.SetFileDialogType(FileDialogType::Save);
    controls.SetFileDialogFilter(std::string(kSavePictureFilter));
    if (!controls.OpenFileDialog()) return;

    const std::string chosenName = controls.FileDialogFileName();
    const std::string outputName = SaveOutputName(chosenName);
    if (WouldReplaceFile(outputName) &&
        !controls.AskYesNo(ReplaceExistingFileText(outputName), std::string(kQuestionCaption))) {
        return;
    }
    editor.state.saving = SaveState::Saving;
    // The file is written from a copy of the composition as it is now: the copy shares
    // the pictures, which never change, so nothing the window does meanwhile reaches it.
    auto composition = std::make_shared<CompositionCanvas>(editor.canvas);
    composition->SetEventSink(nullptr);
    composition->SetRepaintSink(nullptr);
    auto saved = std::make_shared<Status>();
    controls.RunOffWindowThread(
        [composition, outputName, saved] {
            // A save cut short by a crash or a kill left its temporary in this folder.
            RemoveAbandonedTemporaries(std::filesystem::path(outputName).parent_path().string());
            *saved = WriteCanvasFile(*composition, outputName, EncodeCanvasBmp);
        },
        [&editor, &controls, saved, chosenName, outputName] {
            editor.state.saving = SaveState::Idle;
            if (*saved) {
                controls.ShowMessage(SaveSucceededText(chosenName), std::string(kInfoCaption));
            } else {
                controls.ShowMessage(SaveFailedText(outputName, saved->reason()), std::string(kErrorCaption));
            }
        });
}

}  // namespace quorvane
