#pragma once

#include <cstdint>
#include <span>

#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Decodes like DecodePicture, then turns a JPEG upright from its EXIF orientation, so a
// phone photo stands the way the phone's own viewer and the shop show it.
Result<SharedPicture> DecodeUprightPicture(std::span<const uint8_t> bytes);

}  // namespace quorvane
