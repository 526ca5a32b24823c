#include "export_commands.h"

#include <QLineEdit>
#include <charconv>
#include <filesystem>
#include <memory>

#include "batch/batch_plan.h"
#include "batch/export_photo.h"
#include "batch/preset.h"
#include "export_dialog.h"
#include "text_mark_source.h"
#include "editor/editor_texts.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"
#include "editor/turning.h"

namespace quorvane {

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& path) {
    std::error_code unknown;
    const fs::file_status status = fs::status(path, unknown);
    return fs::exists(status) && !fs::is_directory(status);
}

// LoadPresetFile's refusal is "FILE:LINE: reason" or "FILE: reason"; the window says
// the line in words.
std::string PresetRefusalText(const std::string& file, const std::string& refusal) {
    std::string_view rest = std::string_view(refusal).substr(std::min(refusal.size(), file.size() + 1));
    int line = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    if (error == std::errc()) rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    if (rest.starts_with(':')) rest.remove_prefix(1);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    return PresetFailedText(file, line, std::string(rest));
}

}  // namespace

BatchOptions WindowExportDefaults() {
    BatchOptions settings;
    settings.format = OutputFormat::Jpeg;
    settings.namePattern = std::string(kExportNamePattern);
    return settings;
}

std::string LastSettingsPath() { return (fs::path(ConfigFolder()) / "last.preset").string(); }

ExportCommands::ExportCommands(MainWindow& window, EditorContext& editor) : window_(window), editor_(editor) {
    editor_.exportSettings = WindowExportDefaults();
    QObject::connect(window_.exportButton, &QPushButton::clicked, window_.exportButton, [this] { OnExportClicked(); });
    editor_.onPhotoLoaded = [this] {
        if (placementForNextPhoto_ && PlaceMark(*placementForNextPhoto_)) placementForNextPhoto_.reset();
    };
    RestoreLastSettings();
}

ExportCommands::~ExportCommands() {
    SaveLastSettings();
    editor_.onPhotoLoaded = nullptr;
    QObject::disconnect(window_.exportButton, nullptr, window_.exportButton, nullptr);
}

void ExportCommands::SaveLastSettings() {
    // Nothing to say when it fails: the next run starts from the defaults.
    (void)SavePresetFile(LastSettingsPath(), WindowSettings(editor_));
}

void ExportCommands::RestoreLastSettings() {
    BatchOptions last = WindowExportDefaults();
    if (!FileExists(LastSettingsPath()) || !LoadPresetFile(LastSettingsPath(), last).empty()) return;
    // A mark moved or deleted since, or a text whose font is gone, is no reason to bother
    // the user at start.
    if (!FileExists(last.watermark)) last.watermark.clear();
    if (!last.textMark.text.empty() && !DrawTextMark(last.textMark)) last.textMark = {};
    editor_.exportSettings = last;
    ApplyMarkSettings(std::move(last));
}

void ExportCommands::ApplyMarkSettings(BatchOptions settings) {
    if (!settings.textMark.text.empty()) {
        if (settings.textMark != editor_.watermarkText) UseSavedTextMark(settings.textMark);
    } else if (!settings.watermark.empty() && settings.watermark != editor_.watermarkFile) {
        LoadWatermark(editor_, settings.watermark);
    }
    // After the mark's load, which runs first: the size and place are worked out for it.
    editor_.controls.RunOffWindowThread([] {}, [this, settings = std::move(settings)] {
        SetMarkTransparency(editor_, settings.transparency);
        if (PlaceMark(settings))
            placementForNextPhoto_.reset();
        else
            placementForNextPhoto_ = settings;
    });
}

void ExportCommands::UseSavedTextMark(const TextMarkStyle& style) {
    Result<SharedPicture> drawn = DrawTextMark(style);
    if (!drawn) {
        editor_.controls.ShowMessage(drawn.reason(), std::string(kErrorCaption));
        return;
    }
    UseTextMark(editor_, std::move(drawn).value(), style);
}

bool ExportCommands::PlaceMark(const BatchOptions& settings) {
    if (!PlaceMarkOnPhoto(editor_, settings)) return false;
    const EditorState& state = editor_.state;
    window_.markTools->Show(state.markAngle, state.tiled, state.tileGap);
    return true;
}

void ExportCommands::WirePresets(ExportSettingsPanel& panel) {
    panel.ShowChosenPreset(chosenPreset_);
    panel.onPresetChosen = [this, &panel](const std::string& name) { ApplyPreset(name, panel); };
    panel.onSavePreset = [this, &panel](const std::string& name) { return SavePreset(name, panel); };
}

void ExportCommands::ApplyPreset(const std::string& name, ExportSettingsPanel& panel) {
    BatchOptions preset = WindowExportDefaults();
    if (std::string refusal = LoadPresetFile(name, preset); !refusal.empty()) {
        editor_.controls.ShowMessage(PresetRefusalText(PresetPath(name), refusal), std::string(kErrorCaption));
        panel.ShowChosenPreset(chosenPreset_);
        return;
    }
    chosenPreset_ = name;
    editor_.exportSettings = preset;
    panel.Show(preset);
    ApplyMarkSettings(std::move(preset));
}

bool ExportCommands::SavePreset(const std::string& name, const ExportSettingsPanel& panel) {
    BatchOptions settings = WindowSettings(editor_);
    panel.Read(settings);
    const std::string path = PresetPath(name);
    if (Status saved = SavePresetFile(path, settings); !saved) {
        editor_.controls.ShowMessage(PresetNotSavedText(path, saved.reason()), std::string(kErrorCaption));
        return false;
    }
    chosenPreset_ = name;
    return true;
}

void ExportCommands::OnExportClicked() {
    if (editor_.photoFile.empty() || editor_.canvas.FindObject(editor_.state.pictureObjectId) == nullptr) {
        editor_.controls.ShowMessage(NothingToExportText(), std::string(kInfoCaption));
        return;
    }
    ExportDialog dialog(window_.window.get(), [this](const BatchOptions& settings) {
        return ExportOutputName(editor_.photoFile, settings);
    });
    dialog.Show(editor_.exportSettings);
    WirePresets(*dialog.panel());
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.panel()->Read(editor_.exportSettings);
    const std::string output = dialog.OutputName();
    if (output.empty()) {
        editor_.controls.ShowMessage(NoExportNameText(), std::string(kErrorCaption));
        return;
    }
    Export(editor_.exportSettings, output);
}

void ExportCommands::Export(const BatchOptions& settings, const std::string& output) {
    ExportRequest request;
    request.photoPath = editor_.photoFile;
    request.uprightPhoto = editor_.canvas.FindObject(editor_.state.pictureObjectId)->picture;
    request.photoBytes = editor_.photoBytes;
    request.output = output;
    request.format = settings.format;
    request.layout = MarkLayout(editor_);
    // The clean copy takes the batch's name for the photo, beside the export.
    if (settings.cleanCopy)
        request.cleanOutput =
            (fs::path(output).parent_path() / OutputFileName(settings.cleanNamePattern, request.photoPath,
                                                              ResolveFormat(settings.format, request.photoPath)))
                .string();
    for (const std::string& file : {request.output, request.cleanOutput}) {
        if (!file.empty() && FileExists(file) &&
            !editor_.controls.AskYesNo(ReplaceExistingFileText(file), std::string(kQuestionCaption)))
            return;
    }
    SaveLastSettings();

    auto written = std::make_shared<std::optional<Result<WritePath>>>();
    editor_.controls.RunOffWindowThread(
        [written, request, settings, mark = ShownWatermarkPicture(editor_)] {
            written->emplace(ExportPhoto(request, settings, mark));
        },
        [this, written, output] {
            const Result<WritePath>& result = **written;
            if (result)
                editor_.controls.ShowMessage(ExportSucceededText(output), std::string(kInfoCaption));
            else
                editor_.controls.ShowMessage(ExportFailedText(output, result.reason()), std::string(kErrorCaption));
        });
}

}  // namespace quorvane
