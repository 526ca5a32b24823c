#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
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

// Applies a preset's text to `document`; "" when every line was good, else
// "LINE: reason" for the first that is not.
std::string ReadPreset(std::string_view text, MarkDocument& document);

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

// Reads the preset that --preset names into `document`; "" when it was read whole, else
// "FILE:LINE: reason" (or "FILE: reason" when it cannot be read). A relative watermark
// path in it is taken from the preset's folder, where a preset and its mark are kept.
std::string LoadPresetFile(std::string_view nameOrPath, MarkDocument& document);

}  // namespace quorvane
