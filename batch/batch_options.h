#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/command_line.h"
#include "batch/text_mark_style.h"

namespace quorvane {

enum class OutputFormat { Auto, Jpeg, Png, Bmp, Webp };

// How the watermark's size is given.
enum class SizeMode {
    PerMille,            // of the watermark's own size, as the editor's size slider
    WidthFraction,       // the watermark's width is this fraction of the photo's width
    ShortSideFraction,   // the watermark's longer side is this fraction of the photo's shorter side
};

// The nine places a watermark can be anchored to, a margin in from the edges.
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A length that may follow the photo's size: how far an anchored watermark keeps from
// the edges along one axis, or the gap between tiles.
struct Margin {
    int32_t pixels = 0;
    double percent = 0;  // of the photo's shorter side; used instead when above 0

    bool operator==(const Margin&) const = default;
};

inline constexpr std::string_view kDefaultCleanName = "{name}-clean.{ext}";

struct BatchOptions {
    std::vector<std::string> inputs;  // files and folders
    std::string filesFrom;            // a list of further inputs; "-" for standard input
    bool nulSeparated = false;        // the list's entries end with NUL, not a line break
    bool recursive = false;
    std::string watermark;
    TextMarkStyle textMark;           // drawn into the watermark instead when its text is given
    int32_t transparency = 50;        // percent: 0 opaque, 100 invisible
    SizeMode sizeMode = SizeMode::PerMille;
    int32_t zoom = 1000;              // per mille, for SizeMode::PerMille
    double fraction = 0;              // for the two fraction modes
    std::optional<std::pair<int32_t, int32_t>> at;  // top-left corner; else the anchor
    Anchor anchor = Anchor::BottomRight;
    Margin marginX;                   // from the left or right edge
    Margin marginY;                   // from the top or bottom edge
    double angle = 0;                 // degrees the mark is turned, clockwise
    bool tile = false;                // the mark repeated over the whole photo from where it lies
    Margin gap;                       // between tiles, both ways; given as a margin is
    std::string outputFolder;
    std::vector<std::string> earlierOutputFolders;  // their files are outputs, never inputs
    std::string namePattern = "{name}.{ext}";
    OutputFormat format = OutputFormat::Auto;
    std::optional<int> quality;       // JPEG or WebP quality; else estimated from a JPEG input
    bool lossless = false;            // WebP outputs keep every pixel exactly
    int32_t maxKb = 0;                // JPEG outputs at most this many KB (of 1024 bytes); 0 for any
    int32_t maxSide = 0;              // the output's longer side at most this; 0 for any
    bool square = false;              // the photo centred on a white square
    bool keepGps = false;             // JPEG outputs keep the EXIF block's GPS directory
    bool cleanCopy = false;           // also write each output without the mark
    std::string cleanNamePattern{kDefaultCleanName};
    bool overwrite = false;           // outputs may replace files that were there before the run
    bool overwriteInputs = false;
    bool fullReencode = false;        // never keep a JPEG's blocks: encode every output whole
    std::optional<uint32_t> invisibleId;  // the shop id hidden in every output, if any
    int32_t firstPhotoNumber = 1;     // the invisible mark's photo number of the run's first photo
    bool photoNumberFromName = false; // the photo number is the first number in the photo's name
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
