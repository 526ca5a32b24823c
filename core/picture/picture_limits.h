#pragma once

#include <cstddef>
#include <cstdint>

#include "result/result.h"

namespace quorvane {

// Largest picture the decoders accept. Sides stay within signed 16-bit coordinates,
// and the pixel count keeps one decoded picture at 400 MB, well above the 24-megapixel
// photos of today's cameras, so that a few hostile header bytes cannot ask for
// gigabytes before a single pixel has been read.
inline constexpr int64_t kMaxPictureSide = 32767;
inline constexpr int64_t kMaxPicturePixels = 100'000'000;

// Largest picture file read into memory: an uncompressed picture at the pixel limit
// fits, and a stray multi-gigabyte file is refused before it is read.
inline constexpr size_t kMaxPictureFileBytes = size_t{512} * 1024 * 1024;

// Fails with the reason a picture of this size is refused; succeeds when it may be
// allocated. Takes 64-bit sizes so that header values are checked before any narrowing.
Status CheckPictureSize(int64_t width, int64_t height);

}  // namespace quorvane
