#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

// The orientation tag of a JPEG's EXIF block: how the stored pixels must be turned to
// stand upright (1 upright, 2 to 8 the mirrored and rotated cases of the EXIF table).
struct ExifOrientation {
    int value = 1;            // 1 when the tag is missing or holds no valid value
    bool found = false;       // a valid tag was found; valueOffset is then meaningful
    bool bigEndian = false;
    size_t valueOffset = 0;   // of the tag's 16-bit value within the APP1 payload
};

// `payload` is an APP1 marker's contents, starting with "Exif\0\0". Every offset the
// block names is checked against its size, so a damaged or hostile block gives
// value 1 and nothing else.
ExifOrientation FindExifOrientation(std::span<const uint8_t> payload);

// Sets the orientation tag to 1 (upright) in place, for pixels that have been turned;
// does nothing when the payload has no valid tag.
void ResetExifOrientation(std::span<uint8_t> payload);

}  // namespace quorvane
