// quorvane-compose PHOTO WATERMARK OUT [--transparency P] [--zoom Z] [--at X,Y]
//
// The editor's save without the window: the photo fills the drawing area exactly, the
// watermark lies over it, and OUT receives the canvas's BMP snapshot of the whole area.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "batch/watermark_composition.h"
#include "canvas/composition_canvas.h"

namespace {

using namespace quorvane;

struct Options {
    std::string photo;
    std::string watermark;
    std::string output;
    int32_t transparency = 50;
    int32_t zoom = 1000;
    int32_t x = 0;
    int32_t y = 0;
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: quorvane-compose PHOTO WATERMARK OUT [--transparency P] [--zoom Z] [--at X,Y]\n"
                 "  Lays WATERMARK over PHOTO and writes the composition to OUT as a 32-bit BMP\n"
                 "  of the photo's size.\n"
                 "  --transparency P  watermark transparency in percent, 0 opaque to 100 invisible (default 50)\n"
                 "  --zoom Z          watermark size in per mille of its own size (default 1000)\n"
                 "  --at X,Y          watermark's top-left corner in photo pixels (default 0,0)\n");
}

std::optional<int32_t> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(copy.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Returns the error text, or nothing when the arguments are good.
std::optional<std::string> ParseArguments(int argc, char** argv, Options& options) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--transparency" || arg == "--zoom") {
            auto text = value();
            auto number = text ? ParseInt(*text) : std::nullopt;
            if (!number) return std::string(arg) + " needs a whole number";
            if (arg == "--transparency") {
                if (*number < 0 || *number > 100) return "--transparency must lie between 0 and 100";
                options.transparency = *number;
            } else {
                if (*number <= 0) return "--zoom must be greater than 0";
                options.zoom = *number;
            }
        } else if (arg == "--at") {
            auto text = value();
            size_t comma = text ? text->find(',') : std::string_view::npos;
            auto x = comma != std::string_view::npos ? ParseInt(text->substr(0, comma)) : std::nullopt;
            auto y = comma != std::string_view::npos ? ParseInt(text->substr(comma + 1)) : std::nullopt;
            if (!x || !y) return "--at needs two whole numbers, as in --at 10,20";
            options.x = *x;
            options.y = *y;
        } else if (arg.starts_with("--")) {
            return "unknown option " + std::string(arg);
        } else {
            switch (positional++) {
                case 0: options.photo = arg; break;
                case 1: options.watermark = arg; break;
                case 2: options.output = arg; break;
                default: return "too many file names";
            }
        }
    }
    if (positional < 3) return "PHOTO, WATERMARK and OUT are all needed";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            PrintUsage(stdout);
            return 0;
        }
    }
    Options options;
    if (auto error = ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "quorvane-compose: %s\n", error->c_str());
        PrintUsage(stderr);
        return 2;
    }

    DecodeResult photo = LoadPictureFile(options.photo);
    if (!photo) {
        std::fprintf(stderr, "quorvane-compose: cannot read the photo %s: %s\n", options.photo.c_str(),
                     photo.error.c_str());
        return 1;
    }
    DecodeResult watermark = LoadPictureFile(options.watermark);
    if (!watermark) {
        std::fprintf(stderr, "quorvane-compose: cannot read the watermark %s: %s\n", options.watermark.c_str(),
                     watermark.error.c_str());
        return 1;
    }

    CompositionCanvas canvas(kCanvasFaceColour);
    ComposeWatermark(canvas, photo.picture, watermark.picture,
                     {options.x, options.y, options.zoom, options.transparency});
    photo.picture.reset();
    watermark.picture.reset();

    // Streamed in bands straight into the file: the image never exists whole in memory,
    // and OUT is replaced only once every byte has been written.
    std::string error = WriteCanvasFile(canvas, options.output, EncodeCanvasBmp);
    if (!error.empty()) {
        std::fprintf(stderr, "quorvane-compose: cannot write %s: %s\n", options.output.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
