#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "batch/preset.h"
#include "editor/editor_context.h"
#include "editor/mark_settings.h"

namespace quorvane {

// The export settings the window starts with, before any preset or last settings: JPEG
// files named after the photo, beside it.
MarkDocument WindowExportDefaults();

// Where the window keeps its settings between runs.
std::string LastSettingsPath();
// Writes the window's settings where the next run finds them; nothing is said when it
// fails: the next run starts from the defaults.
void SaveLastSettings(const EditorContext& editor);
// The settings the last run kept; none when there are none or they cannot be read. A
// mark file moved or deleted since, or a text whose font is gone, is left out: no reason
// to bother the user at start.
std::optional<MarkDocument> ReadLastSettings(const TextMarkDrawer& drawText);
// Makes the window's document what the last run kept, when it kept any that can be read.
void RestoreLastSettings(EditorContext& editor, const TextMarkDrawer& drawText);

// Whether the photo shown can be exported now: it was loaded from a file and no save is
// under way; the user is told when not.
bool ReadyToExport(EditorContext& editor);

// 导出图片's work once its dialog is confirmed: the photo shown, with the mark as shown,
// written to `output` (and its clean copy beside it) off the window's thread through the
// batch's own job. Asks before replacing a file; keeps the settings for the next run;
// tells how it went.
void ExportShownPhoto(EditorContext& editor, const MarkDocument& settings, const std::string& output);

// A preset's refusal as the window says it.
std::string PresetRefusalText(const PresetRefusal& refusal);

}  // namespace quorvane
