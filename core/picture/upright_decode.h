#pragma once

#include <cstdint>
#include <span>

#include "picture/decode_picture.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Decodes like DecodePicture, then turns a JPEG, WebP or HEIF photo upright from its EXIF
// orientation, so a phone photo stands the way the phone's own viewer and the shop show
// it (a HEIF file that turns its images with irot or imir is turned by those alone).
Result<SharedPicture> DecodeUprightPicture(std::span<const uint8_t> bytes);

// Decodes like DecodeReducedPicture and turns the picture upright in the same way; the
// full size is the upright picture's too.
Result<ReducedPicture> DecodeUprightReducedPicture(std::span<const uint8_t> bytes, int32_t longestSide);

}  // namespace quorvane
