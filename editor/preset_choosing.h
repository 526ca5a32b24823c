#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "editor/editor_context.h"
#include "editor/mark_settings.h"

namespace quorvane {

// What choosing and saving presets asks of the panel that offers them, beside the
// editor's controls for messages and questions. The export settings panel of the export
// and folder dialogs implements it over widgets; tests implement it in memory.
class PresetPanel {
public:
    virtual ~PresetPanel() = default;

    // The output's settings the panel shows; the mark's settings are the editor's.
    virtual void Show(const MarkDocument& settings) = 0;
    virtual void Read(MarkDocument& settings) const = 0;
    // The presets folder's names, again: after one was saved or the folder changed.
    virtual void ListPresets() = 0;
    // Shows `name` as the chosen preset; "" for none.
    virtual void ShowChosenPreset(const std::string& name) = 0;
    // 保存预设…'s question for a name, offering `offered`; none when cancelled.
    virtual std::optional<std::string> AskPresetName(const std::string& offered) = 0;
};

// A name that becomes a file in the presets folder and nothing else.
bool IsPresetName(const std::string& name);

// The presets of the export settings, for every panel that offers them: a chosen preset
// sets the panel, the export settings and the mark; a saved one keeps the mark and the
// panel's settings under a name. Every panel shows the preset last chosen or saved.
class PresetChoosing {
public:
    PresetChoosing(EditorContext& editor, TextMarkDrawer drawText)
        : editor_(editor), drawText_(std::move(drawText)) {}

    // Shows the preset in use on a panel just made.
    void Offer(PresetPanel& panel) const { panel.ShowChosenPreset(chosen_); }

    // A preset picked from `panel`'s list. One that cannot be read is reported with its
    // line, changes nothing, and the panel shows again the preset in use.
    void Choose(PresetPanel& panel, const std::string& name);

    // 保存预设…: asks for a name, refuses one that is no file name, asks before a preset
    // is replaced, and writes the mark's and `panel`'s settings; a failed write is
    // reported. Answers whether it was written.
    bool Save(PresetPanel& panel);

private:
    EditorContext& editor_;
    TextMarkDrawer drawText_;
    std::string chosen_;
};

}  // namespace quorvane
