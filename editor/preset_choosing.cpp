/*
 * Loads a named preset into the panel and the window's mark, or saves the window's settings with
 * the panel's under a trimmed, checked name. chosen_ holds the last preset that loaded or saved,
 * so a refused load shows it on the panel again.
 */
#include "editor/preset_choosing.h"

#include <filesystem>
#include <system_error>

#include "batch/preset.h"
#include "editor/editor_texts.h"
#include "editor/exporting.h"

namespace quorvane {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\n\r\f\v");
    // All-blank text trims to empty, which IsPresetName then refuses.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

}  // namespace

bool IsPresetName(const std::string& name) {
    // No leading dot and no slash keeps the name one visible file directly inside the presets
    // folder.
    return !name.empty() && !name.starts_with('.') && name.find('/') == std::string::npos;
}

void PresetChoosing::Choose(PresetPanel& panel, const std::string& name) {
    MarkDocument preset = WindowExportDefaults();
    if (PresetResult refusal = LoadPresetFile(name, preset)) {
        editor_.controls.ShowMessage(PresetRefusalText(*refusal), std::string(kErrorCaption));
        // Puts the panel's choice back to the preset still in use, since the refused one changed
        // nothing.
        panel.ShowChosenPreset(chosen_);
        return;
    }
    chosen_ = name;
    panel.Show(preset);
    ApplyMarkSettings(editor_, std::move(preset), drawText_);
}

bool PresetChoosing::Save(PresetPanel& panel) {
    const std::optional<std::string> answer = panel.AskPresetName(chosen_);
    if (!answer) return false;
    const std::string name = Trimmed(*answer);
    if (!IsPresetName(name)) {
        editor_.controls.ShowMessage(PresetNameRefusedText(), std::string(kErrorCaption));
        return false;
    }
    const std::string path = PresetPath(name);
    // An error while checking counts as no file, so the save goes ahead without asking.
    std::error_code unknown;
    if (std::filesystem::exists(path, unknown) &&
        !editor_.controls.AskYesNo(ReplacePresetText(name), std::string(kQuestionCaption)))
        return false;
    BatchOptions settings = WindowSettings(editor_);
    // The panel's output settings go over the mark's settings taken from the document.
    panel.Read(settings);
    if (Status saved = SavePresetFile(path, settings); !saved) {
        editor_.controls.ShowMessage(PresetNotSavedText(path, saved.reason()), std::string(kErrorCaption));
        return false;
    }
    chosen_ = name;
    panel.ListPresets();
    panel.ShowChosenPreset(name);
    return true;
}

}  // namespace quorvane
