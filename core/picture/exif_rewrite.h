#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// How an output's pixels are stored against the input's.
enum class OutputOrientation {
    Upright,        // turned upright: the orientation must say so
    AsInputStored,  // stored as the input's were: its orientation still applies
};

// A span of the input's TIFF data (after "Exif\0\0"): [begin, end).
struct ExifByteRange {
    uint64_t begin = 0;
    uint64_t end = 0;
};

struct OutputExif {
    std::vector<uint8_t> block;               // the APP1 payload, "Exif\0\0" included; empty for none
    std::vector<ExifByteRange> copiedValues;  // where in the input the values it carries came from
};

// The EXIF block for an output picture of `width` x `height` (as stored), made new from
// the input's APP1 payload ("Exif\0\0" included). What an output may carry is a list of
// what is kept, never of what is dropped: the camera's make and model, the dates, the
// exposure, the artist and copyright, a description, the colour space and, when
// `keepGps` says so, the GPS directory (a shop's photo would otherwise tell where the
// seller lives). Everything else goes: the thumbnail and its directory (the unmarked
// photo in small), the maker's notes (where cameras keep a larger preview), and any
// other tag. A kept value whose bytes overlap a dropped one's goes too, so no part of
// a preview comes along under another tag's name.
// - The orientation is written once: upright for pixels that stand as they are shown,
//   the input's (its first orientation entry, as viewers read it) for pixels stored as
//   the input's were.
// - The Exif directory's pixel dimensions, where present, are the output's.
// When any directory of the block cannot be read whole (cut off, a loop, a pointer out
// of the block), nothing of it is trusted: the block is empty for upright pixels, and
// for stored pixels holds the orientation alone when it is not upright, so that the
// pixels are never shown turned the wrong way.
OutputExif RewriteExif(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                       OutputOrientation orientation = OutputOrientation::Upright);

// RewriteExif's block.
std::vector<uint8_t> ExifForOutput(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                                   OutputOrientation orientation = OutputOrientation::Upright);

}  // namespace quorvane
