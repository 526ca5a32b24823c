#pragma once

#include <cstdint>
#include <span>

#include "picture/decode_result.h"

namespace quorvane {

// The EXIF orientation (1 to 8) of JPEG bytes, read from the first EXIF APP1 segment
// before the picture data; 1 when there is none or it cannot be read.
int JpegExifOrientation(std::span<const uint8_t> bytes);

// Decodes like DecodePicture, then turns a JPEG upright from its EXIF orientation, so a
// phone photo stands the way the phone's own viewer and the shop show it.
DecodeResult DecodeUprightPicture(std::span<const uint8_t> bytes);

}  // namespace quorvane
