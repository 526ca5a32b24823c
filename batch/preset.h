#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/option_reasons.h"
#include "result/result.h"

namespace quorvane {

// A preset is a small text file of the settings a shop uses again and again, one
// "key = value" a line; '#' starts a comment and blank lines are passed over. A value in
// double quotes is taken as written, '#' and spaces included, with \" \\ \n and \r as
// escapes; WritePreset quotes every value that would not read back whole bare. The keys
// are the long names of the options, without the dashes, that describe the watermark
// and the output (watermark, text, font, font-size, bold, colour, outline, shadow,
// angle, transparency, zoom, width-fraction, short-side-fraction, anchor, margin, offset, at,
// tile, gap, name, format, quality, max-kb, max-side, square, clean-copy, clean-name,
// keep-gps, lossless); each value is read by the option's own rule, and the switches take true
// or false.

// Why a preset is refused: its first bad line and what is wrong with it, or why its file
// cannot be read.
struct PresetRefusal {
    std::string file;        // "" for a preset's text
    size_t line = 0;         // 0 when the file cannot be read
    OptionRefusal setting;   // what is wrong with the line
    std::string unreadable;  // the storage's reason when the file cannot be read

    bool operator==(const PresetRefusal&) const = default;
};

// Nothing when a preset was read whole.
using PresetResult = std::optional<PresetRefusal>;

// The command line's text of a refusal: "FILE:LINE: reason", "LINE: reason" for a text,
// or "FILE: reason"; "" for none.
std::string EnglishText(const PresetResult& refusal);

// Applies a preset's text to `document`, or says why its first bad line is refused.
PresetResult ReadPreset(std::string_view text, MarkDocument& document);

// The preset text that ReadPreset turns back into the same document: every field of it
// that a mark or an output follows.
std::string WritePreset(const MarkDocument& document);

// Where --preset NAME_OR_PATH points: a path when it holds a '/', else NAME.preset in
// $XDG_CONFIG_HOME/quorvane/presets (~/.config/quorvane/presets without it).
std::string PresetPath(std::string_view nameOrPath);

// $XDG_CONFIG_HOME/quorvane (~/.config/quorvane without it): the folder of the presets
// folder and of the window's last settings.
std::string ConfigFolder();

// The names of the presets in the presets folder that PresetPath finds, sorted.
std::vector<std::string> PresetNames();

// Writes `document` as a preset to `path`, making its folder first; a file already
// there is replaced whole or not at all.
Status SavePresetFile(const std::string& path, const MarkDocument& document);

// Reads the preset that --preset names into `document`, or says why it cannot. A relative
// watermark path in it is taken from the preset's folder, where a preset and its mark are kept.
PresetResult LoadPresetFile(std::string_view nameOrPath, MarkDocument& document);

}  // namespace quorvane
