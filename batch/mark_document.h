#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
// the edges along one axis, the gap between tiles, or how far a centred mark lies off
// the middle (below 0 to the left or up).
struct Margin {
    int32_t pixels = 0;
    double percent = 0;  // of the photo's shorter side; used instead when not 0

    bool operator==(const Margin&) const = default;
};

inline constexpr std::string_view kDefaultCleanName = "{name}-clean.{ext}";

// The one record of what a photo gets: the mark (a picture, or a text with its style),
// its look (transparency, size, angle, tiling), its place relative to the photo and how
// the output is written. The view, the export, the folder run, presets, the window's
// last settings and the command line all read and write this record; it holds nothing
// of a screen, so the same document lays the same mark on a photo anywhere.
struct MarkDocument {
    std::string watermark;            // the mark's picture file; "" for the text or the sample
    TextMarkStyle textMark;           // drawn into the watermark instead when its text is given
    int32_t transparency = 50;        // percent: 0 opaque, 100 invisible
    SizeMode sizeMode = SizeMode::PerMille;
    int32_t zoom = 1000;              // per mille, for SizeMode::PerMille
    double fraction = 0;              // for the two fraction modes
    std::optional<std::pair<int32_t, int32_t>> at;  // top-left corner; else the anchor
    Anchor anchor = Anchor::BottomRight;
    Margin marginX;                   // from the left or right edge
    Margin marginY;                   // from the top or bottom edge
    // Along an axis where the anchor centres the mark, how far it lies right of or below
    // the middle: a mark put near, not at, the middle stays where it was put.
    Margin offsetX;
    Margin offsetY;
    double angle = 0;                 // degrees the mark is turned, clockwise
    bool tile = false;                // the mark repeated over the whole photo from where it lies
    Margin gap;                       // between tiles, both ways; given as a margin is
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
    std::optional<uint32_t> invisibleId;  // the shop id hidden in every output, if any
    int32_t firstPhotoNumber = 1;     // the invisible mark's photo number of the run's first photo
    bool photoNumberFromName = false; // the photo number is the first number in the photo's name

    bool operator==(const MarkDocument&) const = default;
};

}  // namespace quorvane
