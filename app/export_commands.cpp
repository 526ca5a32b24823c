/*
 * Runs the export button's command and carries export settings between runs. The constructor seeds
 * the editor's document with the window's defaults. RestoreLastSettings loads the last run's
 * settings and records that it did, and the destructor saves settings only in that case. A single
 * PresetChoosing serves every panel passed to WirePresets, both the export dialog's and the folder
 * dialog's.
 */
#include "export_commands.h"

#include "batch/export_photo.h"
#include "export_dialog.h"
#include "text_mark_source.h"

namespace quorvane {

ExportCommands::ExportCommands(MainWindow& window, EditorContext& editor)
    : window_(window), editor_(editor), presets_(editor, DrawTextMark) {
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
    // Set before loading, so settings are written back at the end even when the restore passes
    // over an unreadable file.
    restored_ = true;
    ::quorvane::RestoreLastSettings(editor_, DrawTextMark);
}

void ExportCommands::WirePresets(ExportSettingsPanel& panel) {
    presets_.Offer(panel);
    panel.onPresetChosen = [this, &panel](const std::string& name) { presets_.Choose(panel, name); };
    panel.onSavePresetClicked = [this, &panel] { presets_.Save(panel); };
}

void ExportCommands::OnExportClicked() {
    if (!ReadyToExport(editor_)) return;
    // The callback lets the dialog name the output for any settings it holds, based on the
    // editor's photo file.
    ExportDialog dialog(window_.window.get(), [this](const BatchOptions& settings) {
        return ExportOutputName(editor_.photoFile, settings);
    });
    dialog.Show(editor_.state.document);
    WirePresets(*dialog.panel());
    // A cancelled dialog returns here without reading the panel, so the document keeps its earlier
    // settings. Accepted settings stay in the document for the next export.
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.panel()->Read(editor_.state.document);
    ExportShownPhoto(editor_, editor_.state.document, dialog.OutputName());
}

}  // namespace quorvane
