#include "batch/batch_options.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kUsage =
    "usage: quorvane-batch -w WATERMARK -o FOLDER [options] INPUT...\n"
    "Lays a watermark over every photo given, as the editor composes it, and writes the\n"
    "results to FOLDER. INPUTs are picture files (BMP, JPEG, GIF, PNG) and folders; a folder\n"
    "gives its .bmp, .jpg, .jpeg, .jpe, .jfif, .gif and .png files.\n"
    "\n"
    "Inputs\n"
    "  -r, --recursive            also take the pictures in folders within folders\n"
    "Watermark\n"
    "  -w, --watermark FILE       the watermark picture (required)\n"
    "  -t, --transparency P       percent, 0 opaque to 100 invisible (default 50)\n"
    "  --zoom PERMILLE            size in per mille of the watermark's own size (default 1000)\n"
    "  --width-fraction F         make the watermark F times as wide as the photo (0 < F <= 10)\n"
    "  --short-side-fraction F    make the watermark's longer side F times the photo's shorter side\n"
    "  --at X,Y                   the watermark's top-left corner in photo pixels\n"
    "  --anchor NAME              top-left, top, top-right, left, centre, right, bottom-left,\n"
    "                             bottom or bottom-right (default bottom-right)\n"
    "  --margin PX                distance of an anchored watermark from the edges (default 0)\n"
    "Output\n"
    "  -o, --output FOLDER        where the results go (required; made when missing). Pictures\n"
    "                             found in subfolders keep their subfolder under FOLDER\n"
    "  --name PATTERN             output file name; {name} is the input's name without its\n"
    "                             extension, {ext} the output format's (default {name}.{ext})\n"
    "  --format F                 jpeg, png, bmp (the editor's 32-bit BMP) or auto: JPEG for\n"
    "                             .jpg/.jpeg inputs, PNG for the others (default auto)\n"
    "  -q, --quality Q            JPEG quality 1 to 100 (default: the input's estimated quality,\n"
    "                             so files keep their size; 90 for inputs that are not JPEG)\n"
    "  --overwrite-inputs         allow an output to replace an input file (refused otherwise)\n"
    "Running\n"
    "  -j, --jobs N               files worked on at once (default: one per processor thread)\n"
    "  -h, --help                 show this text\n"
    "\n"
    "Photos are turned upright from their EXIF orientation before the watermark is placed.\n"
    "A JPEG output keeps a JPEG input's EXIF block (orientation reset to upright) and RGB\n"
    "colour profile. Each output is written under a temporary name and renamed when complete.\n"
    "Exit status: 0 when every file was written, 1 when any failed, 2 for bad arguments.\n";

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<Anchor> ParseAnchor(std::string_view name) {
    static constexpr std::pair<std::string_view, Anchor> kNames[] = {
        {"top-left", Anchor::TopLeft},       {"top", Anchor::Top},       {"top-right", Anchor::TopRight},
        {"left", Anchor::Left},              {"centre", Anchor::Centre}, {"center", Anchor::Centre},
        {"right", Anchor::Right},            {"bottom-left", Anchor::BottomLeft},
        {"bottom", Anchor::Bottom},          {"bottom-right", Anchor::BottomRight}};
    for (const auto& [text, anchor] : kNames)
        if (name == text) return anchor;
    return std::nullopt;
}

std::optional<OutputFormat> ParseFormat(std::string_view name) {
    if (name == "auto") return OutputFormat::Auto;
    if (name == "jpeg" || name == "jpg") return OutputFormat::Jpeg;
    if (name == "png") return OutputFormat::Png;
    if (name == "bmp") return OutputFormat::Bmp;
    return std::nullopt;
}

// A pattern is a plain file name whose only braces are {name} and {ext}.
std::string CheckNamePattern(std::string_view pattern) {
    if (pattern.empty()) return "--name needs a pattern";
    if (pattern.find('/') != std::string_view::npos) return "--name must be a file name, without folders";
    std::string_view rest = pattern;
    bool hasName = false;
    for (size_t open; (open = rest.find('{')) != std::string_view::npos;) {
        size_t close = rest.find('}', open);
        if (close == std::string_view::npos) return "--name has a { without }";
        std::string_view token = rest.substr(open, close - open + 1);
        if (token == "{name}") {
            hasName = true;
        } else if (token != "{ext}") {
            return "--name knows {name} and {ext}, not " + std::string(token);
        }
        rest.remove_prefix(close + 1);
    }
    if (rest.find('}') != std::string_view::npos) return "--name has a } without {";
    // Without {name} every input would get the same output name.
    if (!hasName) return "--name must contain {name}";
    return {};
}

std::string_view LongName(std::string_view option) {
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"-h", "--help"},   {"-r", "--recursive"},    {"-w", "--watermark"}, {"-o", "--output"},
        {"-t", "--transparency"}, {"-q", "--quality"}, {"-j", "--jobs"}};
    for (const auto& [brief, full] : kShort)
        if (option == brief) return full;
    return option;
}

class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    ParsedOptions Run() {
        ParsedOptions parsed;
        parsed.error = Parse(parsed.options);
        return parsed;
    }

private:
    std::string Parse(BatchOptions& o) {
        bool sizeGiven = false, placeGiven = false, optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size();) {
            std::string_view arg = arguments_[next_++];
            if (optionsEnded || !arg.starts_with('-') || arg == "-") {
                o.inputs.emplace_back(arg);
                continue;
            }
            arg = LongName(arg);  // so that messages name the option the same way
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help") {
                o.help = true;
            } else if (arg == "--recursive") {
                o.recursive = true;
            } else if (arg == "--overwrite-inputs") {
                o.overwriteInputs = true;
            } else if (arg == "--watermark") {
                if (!Value(arg, o.watermark)) return error_;
            } else if (arg == "--output") {
                if (!Value(arg, o.outputFolder)) return error_;
            } else if (arg == "--name") {
                if (!Value(arg, o.namePattern)) return error_;
                if (std::string problem = CheckNamePattern(o.namePattern); !problem.empty()) return problem;
            } else if (arg == "--transparency") {
                if (!Integer(arg, 0, 100, o.transparency)) return error_;
            } else if (arg == "--zoom" || arg == "--width-fraction" || arg == "--short-side-fraction") {
                if (sizeGiven) return "give one of --zoom, --width-fraction and --short-side-fraction";
                sizeGiven = true;
                if (arg == "--zoom") {
                    o.sizeMode = SizeMode::PerMille;
                    if (!Integer(arg, 1, 1'000'000, o.zoom)) return error_;
                } else {
                    o.sizeMode = arg == "--width-fraction" ? SizeMode::WidthFraction : SizeMode::ShortSideFraction;
                    std::string text;
                    if (!Value(arg, text)) return error_;
                    auto number = ParseNumber<double>(text);
                    if (!number || !std::isfinite(*number) || *number <= 0 || *number > 10)
                        return std::string(arg) + " needs a number above 0 and at most 10";
                    o.fraction = *number;
                }
            } else if (arg == "--at" || arg == "--anchor") {
                if (placeGiven) return "give either --at or --anchor";
                placeGiven = true;
                std::string text;
                if (!Value(arg, text)) return error_;
                if (arg == "--anchor") {
                    auto anchor = ParseAnchor(text);
                    if (!anchor) return "unknown anchor " + text + "; see --help";
                    o.anchor = *anchor;
                } else {
                    size_t comma = text.find(',');
                    auto x = comma == std::string::npos ? std::nullopt
                                                        : ParseNumber<int32_t>(std::string_view(text).substr(0, comma));
                    auto y = comma == std::string::npos ? std::nullopt
                                                        : ParseNumber<int32_t>(std::string_view(text).substr(comma + 1));
                    if (!x || !y) return "--at needs two whole numbers, as in --at 10,20";
                    o.at = {*x, *y};
                }
            } else if (arg == "--margin") {
                if (!Integer(arg, 0, 1'000'000, o.margin)) return error_;
            } else if (arg == "--format") {
                std::string text;
                if (!Value(arg, text)) return error_;
                auto format = ParseFormat(text);
                if (!format) return "--format takes jpeg, png, bmp or auto, not " + text;
                o.format = *format;
            } else if (arg == "--quality") {
                int32_t quality;
                if (!Integer(arg, 1, 100, quality)) return error_;
                o.quality = quality;
            } else if (arg == "--jobs") {
                int32_t jobs;
                if (!Integer(arg, 1, 256, jobs)) return error_;
                o.jobs = jobs;
            } else {
                return "unknown option " + std::string(arg);
            }
        }
        if (o.help) return {};
        if (o.watermark.empty()) return "--watermark is needed";
        if (o.outputFolder.empty()) return "--output is needed";
        if (o.inputs.empty()) return "no input files or folders given";
        if (o.at && o.margin != 0) return "--margin applies to --anchor, not --at";
        return {};
    }

    bool Value(std::string_view option, std::string& value) {
        if (next_ >= arguments_.size()) {
            error_ = std::string(option) + " needs a value";
            return false;
        }
        value = arguments_[next_++];
        return true;
    }

    bool Integer(std::string_view option, int32_t low, int32_t high, int32_t& value) {
        std::string text;
        if (!Value(option, text)) return false;
        auto number = ParseNumber<int32_t>(text);
        if (!number || *number < low || *number > high) {
            error_ = std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high);
            return false;
        }
        value = *number;
        return true;
    }

    std::span<const std::string_view> arguments_;
    size_t next_ = 0;
    std::string error_;
};

}  // namespace

ParsedOptions ParseBatchOptions(std::span<const std::string_view> arguments) { return Parser(arguments).Run(); }

std::string_view BatchUsage() { return kUsage; }

}  // namespace quorvane
