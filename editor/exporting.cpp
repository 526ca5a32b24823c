/*
 * Links the editor to the batch's export and preset code. It builds the window's default export
 * settings, keeps the document in a preset file under the config folder and restores it, and
 * writes the shown photo with its mark through ExportPhoto. ReadyToExport is meant to pass before
 * ExportShownPhoto, which uses the picture object that check found without looking again. The
 * export runs off the window's thread; its result reaches the window's thread through a shared
 * slot that the work fills and the done step reads.
 */
#include "editor/exporting.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "batch/batch_plan.h"
#include "batch/export_photo.h"
#include "batch/preset.h"
#include "editor/editor_texts.h"
#include "editor/mark_settings.h"
#include "editor/saving.h"
#include "editor/turning.h"

namespace quorvane {

namespace fs = std::filesystem;

namespace {

// A failed status call leaves a status that does not exist, so an unreadable path counts as
// absent; a directory never counts as a file.
bool FileExists(const std::string& path) {
    std::error_code unknown;
    const fs::file_status status = fs::status(path, unknown);
    return fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

// Only the format and the name pattern are set; every other setting keeps MarkDocument's own
// default.
MarkDocument WindowExportDefaults() {
    MarkDocument settings;
    settings.format = OutputFormat::Jpeg;
    settings.namePattern = std::string(kExportNamePattern);
    return settings;
}

std::string LastSettingsPath() { return (fs::path(ConfigFolder()) / "last.preset").string(); }

// The save's result is dropped, so a failed write shows nothing.
void SaveLastSettings(const EditorContext& editor) { (void)SavePresetFile(LastSettingsPath(), WindowSettings(editor)); }

// Starts from the window defaults so that settings the preset leaves out keep them; a true result
// from LoadPresetFile is taken as a refusal and yields no settings.
std::optional<MarkDocument> ReadLastSettings(const TextMarkDrawer& drawText) {
    MarkDocument last = WindowExportDefaults();
    if (!FileExists(LastSettingsPath()) || LoadPresetFile(LastSettingsPath(), last)) return std::nullopt;
    // A watermark path that no longer names a file is cleared; the rest of the settings still
    // apply.
    if (!FileExists(last.watermark)) last.watermark.clear();
    // A text mark the drawer cannot draw is reset to an empty one instead of refusing the whole
    // document.
    if (!last.textMark.text.empty() && !drawText(last.textMark)) last.textMark = {};
    return last;
}

void RestoreLastSettings(EditorContext& editor, const TextMarkDrawer& drawText) {
    if (std::optional<MarkDocument> last = ReadLastSettings(drawText)) ApplyMarkSettings(editor, std::move(*last), drawText);
}

// Needs both a photo file and a live picture object; photoFile is empty until a photo load
// succeeds.
bool ReadyToExport(EditorContext& editor) {
    if (SaveUnderWay(editor)) return false;
    if (!editor.photoFile.empty() && editor.canvas.FindObject(editor.state.pictureObjectId) != nullptr) return true;
    editor.controls.ShowMessage(NothingToExportText(), std::string(kInfoCaption));
    return false;
}

void ExportShownPhoto(EditorContext& editor, const MarkDocument& settings, const std::string& output) {
    // An empty name is refused before any question is asked or any settings are kept.
    if (output.empty()) {
        editor.controls.ShowMessage(NoExportNameText(), std::string(kErrorCaption));
        return;
    }
    ExportRequest request;
    request.photoPath = editor.photoFile;
    // Dereferenced without a check: the caller is expected to have passed ReadyToExport, which
    // found this object.
    request.uprightPhoto = editor.canvas.FindObject(editor.state.pictureObjectId)->picture;
    request.photoBytes = editor.photoBytes;
    request.output = output;
    request.format = settings.format;
    request.layout = MarkLayout(editor);
    // The clean copy takes the batch's name for the photo, beside the export.
    if (settings.cleanCopy)
        request.cleanOutput =
            (fs::path(output).parent_path() / OutputFileName(settings.cleanNamePattern, request.photoPath,
                                                              ResolveFormat(settings.format, request.photoPath)))
                .string();
    // Checks the export and then the clean copy; the clean name is empty when no clean copy is
    // asked and is skipped, and a No for either file abandons the export before the settings are
    // kept.
    for (const std::string& file : {request.output, request.cleanOutput}) {
        if (!file.empty() && FileExists(file) &&
            !editor.controls.AskYesNo(ReplaceExistingFileText(file), std::string(kQuestionCaption)))
            return;
    }
    // Kept once every replacement is agreed and before the write starts, so the settings are kept
    // even when the write later fails.
    SaveLastSettings(editor);

    // An export never replaces its photo: the run's own switches stay off.
    BatchOptions options;
    // Assigning through the base copies only the MarkDocument part; BatchOptions's own fields, the
    // replacing switches among them, keep their defaults.
    static_cast<MarkDocument&>(options) = settings;
    // Shared by the two steps: work fills it and done reads it afterwards, so the optional is
    // engaged by then. The request, the options and the shown mark are captured by value, so work
    // touches nothing of the editor.
    auto written = std::make_shared<std::optional<Result<WritePath>>>();
    editor.controls.RunOffWindowThread(
        [written, request, settings = std::move(options), mark = ShownWatermarkPicture(editor)] {
            written->emplace(ExportPhoto(request, settings, mark));
        },
        [&editor, written, output] {
            // Done holds the editor by reference; the controls drop it if the window closes first.
            const Result<WritePath>& result = **written;
            if (result)
                editor.controls.ShowMessage(ExportSucceededText(output), std::string(kInfoCaption));
            else
                editor.controls.ShowMessage(ExportFailedText(output, result.reason()), std::string(kErrorCaption));
        });
}

std::string PresetRefusalText(const PresetRefusal& refusal) {
    // A bad line is said from its reason; a file that cannot be read by the storage's.
    const std::string reason =
        refusal.line > 0 ? ChineseText(refusal.setting) : ReasonInWindowLanguage(refusal.unreadable);
    // A line of 0 leaves the line number out of the text.
    return PresetFailedText(refusal.file, static_cast<int>(refusal.line), reason);
}

}  // namespace quorvane
