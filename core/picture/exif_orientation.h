#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// The orientation tag of a JPEG's EXIF block: how the stored pixels must be turned to
// stand upright (1 upright, 2 to 8 the mirrored and rotated cases of the EXIF table).
struct ExifOrientation {
    int value = 1;       // 1 when the tag is missing or holds no valid value
    bool found = false;  // a valid tag was found
};

// `payload` is an APP1 marker's contents, starting with "Exif\0\0". The main
// directory's first orientation entry counts, read as viewers read it: a SHORT or a
// LONG, the first of its values. Every offset the block names is checked against its
// size, so a damaged or hostile block gives value 1 and nothing else.
ExifOrientation FindExifOrientation(std::span<const uint8_t> payload);

// Makes every orientation entry of the main directory say upright, as one SHORT of
// value 1 that every viewer reads, for pixels that have been turned (or were never to
// be). The entries stay where they are; nothing else of the block changes.
void ResetExifOrientation(std::span<uint8_t> payload);

}  // namespace quorvane
