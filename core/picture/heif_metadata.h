#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "result/result.h"

namespace quorvane {

// What an output keeps of a HEIF input (HEIC, HEIF or AVIF), read from its boxes alone.
struct HeifMetadata {
    std::vector<uint8_t> exif;        // the primary image's EXIF as an APP1 payload ("Exif\0\0" first); empty when none
    // its RGB ICC profile, or one made from its nclx colour description (IccProfileFor);
    // empty when none, or when the description is sRGB's or a curve no profile describes
    std::vector<uint8_t> iccProfile;
    // How the decoded pixels must still be turned (the EXIF orientation): 1 when the file
    // turns its images itself with irot or imir, which phones write beside an EXIF
    // orientation of the same turn, so a photo is turned once, not twice.
    int orientation = 1;
};

// Fails as HeifFile::Open does. EXIF beyond kMaxExifPayloadBytes and profiles
// beyond kMaxIccProfileBytes are left out, never allocated.
Result<HeifMetadata> ReadHeifMetadata(std::span<const uint8_t> bytes);

}  // namespace quorvane
