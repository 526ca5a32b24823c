#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/command_line.h"
#include "batch/mark_document.h"

namespace quorvane {

// A run of the command line: the document it lays on every photo (from a preset first,
// then the options given) and what only the run itself needs: its inputs, where the
// outputs go and how the run goes.
struct BatchOptions : MarkDocument {
    std::vector<std::string> inputs;  // files and folders
    std::string filesFrom;            // a list of further inputs; "-" for standard input
    bool nulSeparated = false;        // the list's entries end with NUL, not a line break
    bool recursive = false;
    std::string outputFolder;
    std::vector<std::string> earlierOutputFolders;  // their files are outputs, never inputs
    bool overwrite = false;           // outputs may replace files that were there before the run
    bool overwriteInputs = false;
    bool fullReencode = false;        // never keep a JPEG's blocks: encode every output whole
    int jobs = 0;                     // 0: one per hardware thread
    std::string reportPath;           // one JSON line per input; "-" for standard output
    std::string preset;               // a preset's name or path; its settings come first
    bool verbose = false;             // a line per file saying how it was written
    bool help = false;
    bool version = false;

    bool operator==(const BatchOptions&) const = default;
};

using ParsedOptions = ParsedCommandLine<BatchOptions>;

// Parses the arguments after the program name.
ParsedOptions ParseBatchOptions(std::span<const std::string_view> arguments);

// The --help text.
std::string_view BatchUsage();

// The option table, for presets, whose keys are its long names without the dashes.
std::span<const OptionRule<BatchOptions>> BatchOptionRules();

// The names ParseAnchor and the --format option take, for writing options back out.
std::string_view AnchorName(Anchor anchor);
std::string_view FormatName(OutputFormat format);

}  // namespace quorvane
