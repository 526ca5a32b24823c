#pragma once

#include <string>

#include "batch/batch_options.h"
#include "export_settings_panel.h"
#include "main_window.h"
#include "editor/editor_context.h"
#include "editor/exporting.h"
#include "editor/preset_choosing.h"

namespace quorvane {

// 导出图片 (and Ctrl+E), the presets of the export settings, and the settings that carry
// over to the next run: the mark's file, transparency, angle, tiling, size and place, and
// how to export.
// Lives no longer than the editor it is bound to.
class ExportCommands {
public:
    ExportCommands(MainWindow& window, EditorContext& editor);
    // Keeps the settings for the next run, once they were restored.
    ~ExportCommands();
    ExportCommands(const ExportCommands&) = delete;
    ExportCommands& operator=(const ExportCommands&) = delete;

    // Gives `panel`'s preset chooser and 保存预设… their work.
    void WirePresets(ExportSettingsPanel& panel);

    // Restores the last run's settings; a file that cannot be read is passed over. Done
    // once start-up has passed the update check, whose messages may run queued work.
    void RestoreLastSettings();

private:
    void OnExportClicked();

    MainWindow& window_;
    EditorContext& editor_;
    PresetChoosing presets_;
    bool restored_ = false;
};

}  // namespace quorvane
