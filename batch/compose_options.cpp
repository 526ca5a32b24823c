#include "batch/compose_options.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kUsage =
    "usage: quorvane-compose PHOTO WATERMARK OUT [--transparency P] [--zoom Z] [--at X,Y] [--overwrite]\n"
    "  Lays WATERMARK over PHOTO and writes the composition to OUT as a 32-bit BMP\n"
    "  of the photo's size.\n"
    "  --transparency P  watermark transparency in percent, 0 opaque to 100 invisible (default 50)\n"
    "  --zoom Z          watermark size in per mille of its own size (default 1000)\n"
    "  --at X,Y          watermark's top-left corner in photo pixels (default 0,0)\n"
    "  --overwrite       replace an existing OUT (never PHOTO, WATERMARK or a device)\n"
    "  -h, --help        show this text\n"
    "  --version         show the program's name and version\n";

constexpr int kFileNames = 3;  // PHOTO, WATERMARK and OUT

// The options as they are read, with a count of the file names, any of which may be "".
struct ComposeCommandLine {
    ComposeOptions options;
    int fileNames = 0;
};

constexpr OptionRule<ComposeCommandLine> kRules[] = {
    {"--transparency", "", true,
     [](auto& o, auto name, auto value) {
         auto number = ParseNumber<int32_t>(value);
         if (!number) return Refuse(OptionReason::WholeNumber, name);
         if (*number < 0 || *number > 100) return Refuse(OptionReason::TransparencyRange, name);
         o.options.layout.transparency = *number;
         return Refusal();
     }},
    {"--zoom", "", true,
     [](auto& o, auto name, auto value) {
         auto number = ParseNumber<int32_t>(value);
         if (!number) return Refuse(OptionReason::WholeNumber, name);
         if (*number <= 0) return Refuse(OptionReason::ZoomAboveZero, name);
         o.options.layout.zoom = *number;
         return Refusal();
     }},
    {"--at", "", true,
     [](auto& o, auto name, auto value) {
         std::pair<int32_t, int32_t> point;
         Refusal refusal = ReadPoint(name, value, point);
         if (!refusal) std::tie(o.options.layout.left, o.options.layout.top) = point;
         return refusal;
     }},
    {"--overwrite", "", false, [](auto& o, auto, auto) { o.options.overwrite = true; return Refusal(); }},
};

// The three file names, in their order.
std::string TakeFileName(ComposeCommandLine& line, std::string_view argument) {
    std::string* names[kFileNames] = {&line.options.photo, &line.options.watermark, &line.options.output};
    if (line.fileNames == kFileNames) return "too many file names";
    *names[line.fileNames++] = argument;
    return {};
}

// Options begin with "--" only, so a single dash may start a file name; a value missing
// at the end is refused as a bad one.
constexpr CommandLineGrammar<ComposeCommandLine> kGrammar{
    OptionSyntax{.optionPrefix = "--", .doubleDashEndsOptions = false, .missingValueReadsAsEmpty = true}, kRules,
    TakeFileName};

}  // namespace

ParsedComposeOptions ParseComposeOptions(std::span<const std::string_view> arguments) {
    ParsedComposeOptions parsed;
    // A request for help or for the version anywhere is answered before anything else
    // is looked at; help wins when both are asked for.
    if (std::ranges::any_of(arguments, [](std::string_view a) { return a == "--help" || a == "-h"; })) {
        parsed.options.help = true;
        return parsed;
    }
    if (std::ranges::find(arguments, std::string_view("--version")) != arguments.end()) {
        parsed.options.version = true;
        return parsed;
    }
    ComposeCommandLine line;
    parsed.error = ReadCommandLine(arguments, kGrammar, line);
    if (parsed.error.empty() && line.fileNames < kFileNames) parsed.error = "PHOTO, WATERMARK and OUT are all needed";
    parsed.options = std::move(line.options);
    return parsed;
}

std::string_view ComposeUsage() { return kUsage; }

}  // namespace quorvane
