#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What the program's command line asks for, once the toolkit has taken its own options.
struct ProgramArguments {
    bool help = false;
    bool version = false;
    std::vector<std::string> pictures;  // in the order given; the first is opened
    std::string unknownOption;          // the first option the program does not know
};

// Reads the arguments after the program name. Every argument that does not start with a
// dash names a picture, as does a lone "-" and every argument after "--". The whole line
// is read even past an unknown option, so that --help and --version are always seen.
[[nodiscard]] ProgramArguments ReadProgramArguments(std::span<const std::string_view> arguments);

// The --help text.
[[nodiscard]] std::string_view ProgramUsage();

}  // namespace quorvane
