#include "export_commands.h"

#include <filesystem>

#include "batch/export_photo.h"
#include "batch/preset.h"
#include "export_dialog.h"
#include "text_mark_source.h"
#include "editor/editor_texts.h"
#include "editor/mark_settings.h"

namespace quorvane {

ExportCommands::ExportCommands(MainWindow& window, EditorContext& editor) : window_(window), editor_(editor) {
    editor_.state.document = WindowExportDefaults();
    QObject::connect(window_.exportButton, &QPushButton::clicked, window_.exportButton, [this] { OnExportClicked(); });
}

ExportCommands::~ExportCommands() {
    // A program ended before the settings were restored (by the update check) leaves them
    // as they were.
    if (restored_) SaveLastSettings(editor_);
    QObject::disconnect(window_.exportButton, nullptr, window_.exportButton, nullptr);
}

void ExportCommands::RestoreLastSettings() {
    restored_ = true;
    std::optional<MarkDocument> last = ReadLastSettings(DrawTextMark);
    if (!last) return;
    ApplyMarkSettings(editor_, std::move(*last), DrawTextMark);
}

void ExportCommands::WirePresets(ExportSettingsPanel& panel) {
    panel.ShowChosenPreset(chosenPreset_);
    panel.onPresetChosen = [this, &panel](const std::string& name) { ApplyPreset(name, panel); };
    panel.onSavePreset = [this, &panel](const std::string& name) { return SavePreset(name, panel); };
}

void ExportCommands::ApplyPreset(const std::string& name, ExportSettingsPanel& panel) {
    MarkDocument preset = WindowExportDefaults();
    if (std::string refusal = LoadPresetFile(name, preset); !refusal.empty()) {
        editor_.controls.ShowMessage(PresetRefusalText(PresetPath(name), refusal), std::string(kErrorCaption));
        panel.ShowChosenPreset(chosenPreset_);
        return;
    }
    chosenPreset_ = name;
    panel.Show(preset);
    ApplyMarkSettings(editor_, std::move(preset), DrawTextMark);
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
    if (!HasPhotoToExport(editor_)) return;
    ExportDialog dialog(window_.window.get(), [this](const BatchOptions& settings) {
        return ExportOutputName(editor_.photoFile, settings);
    });
    dialog.Show(editor_.state.document);
    WirePresets(*dialog.panel());
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.panel()->Read(editor_.state.document);
    ExportShownPhoto(editor_, editor_.state.document, dialog.OutputName());
}

}  // namespace quorvane
