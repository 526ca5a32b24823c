#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "export_settings_panel.h"
#include "main_window.h"
#include "editor/editor_context.h"

namespace quorvane {

// The export settings the window starts with, before any preset or last settings: JPEG
// files named after the photo, beside it.
BatchOptions WindowExportDefaults();

// Where the window keeps its settings between runs.
std::string LastSettingsPath();

// 导出图片 (and Ctrl+E), the presets of the export settings, and the settings that carry
// over to the next run: the mark's file, transparency, angle, tiling, size and place, and
// how to export.
// Lives no longer than the editor it is bound to.
class ExportCommands {
public:
    // Restores the last run's settings; a file that cannot be read is passed over.
    ExportCommands(MainWindow& window, EditorContext& editor);
    // Keeps the settings for the next run.
    ~ExportCommands();
    ExportCommands(const ExportCommands&) = delete;
    ExportCommands& operator=(const ExportCommands&) = delete;

    // Gives `panel`'s preset chooser and 保存预设… their work: a chosen preset sets the
    // panel and the mark, a saved one holds the mark and the panel's settings.
    void WirePresets(ExportSettingsPanel& panel);

    // Writes the window's settings where the next run finds them.
    void SaveLastSettings();

private:
    void OnExportClicked();
    void Export(const BatchOptions& settings, const std::string& output);
    void ApplyPreset(const std::string& name, ExportSettingsPanel& panel);
    bool SavePreset(const std::string& name, const ExportSettingsPanel& panel);
    // The mark's file or text, transparency, size and place from `settings`; size and place wait
    // for a photo when none is shown.
    void ApplyMarkSettings(BatchOptions settings);
    // The text mark a preset or the last settings name, drawn again; a text that cannot be
    // drawn (its font gone) is reported and the mark stays.
    void UseSavedTextMark(const TextMarkStyle& style);
    // PlaceMarkOnPhoto, with the mark's tools showing the angle and tiling it set.
    bool PlaceMark(const BatchOptions& settings);
    void RestoreLastSettings();

    MainWindow& window_;
    EditorContext& editor_;
    std::optional<BatchOptions> placementForNextPhoto_;
    std::string chosenPreset_;
};

}  // namespace quorvane
