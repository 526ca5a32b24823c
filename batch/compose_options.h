#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/command_line.h"
#include "batch/watermark_composition.h"

namespace quorvane {

// quorvane-compose PHOTO WATERMARK OUT [--transparency P] [--zoom Z] [--at X,Y] [--overwrite]
struct ComposeOptions {
    std::string photo;
    std::string watermark;
    std::string output;
    WatermarkLayout layout;  // the editor's defaults until an option says otherwise
    bool overwrite = false;  // OUT may replace an existing regular file that is neither input
    bool help = false;
    bool version = false;
};

using ParsedComposeOptions = ParsedCommandLine<ComposeOptions>;

// Parses the arguments after the program name.
ParsedComposeOptions ParseComposeOptions(std::span<const std::string_view> arguments);

// The --help text.
std::string_view ComposeUsage();

}  // namespace quorvane
