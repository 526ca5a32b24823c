#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// What an output keeps of a WebP input, from its EXIF and ICCP chunks.
struct WebpMetadata {
    std::vector<uint8_t> exif;        // as an APP1 payload ("Exif\0\0" first); empty when none
    std::vector<uint8_t> iccProfile;  // an RGB ICC profile; empty when none
};

// Reads the chunks of an extended WebP file (VP8X). A chunk too large for where it goes
// (EXIF beyond one APP1 marker, a profile beyond kMaxIccProfileBytes), or not RGB, is left out.
WebpMetadata ReadWebpMetadata(std::span<const uint8_t> bytes);

}  // namespace quorvane
