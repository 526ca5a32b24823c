#pragma once

#include <cstdint>
#include <span>

#include "picture/bmp_header.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Decodes RLE8 or RLE4 pixel data (from the pixel offset to the end of the file) into
// `picture`. Pixels the data leaves out, by a delta, an early end of line or an early end
// of bitmap, take palette entry 0; runs past the end of a row and rows past the last are
// dropped. Fails when the data stops before the bitmap is complete.
Status DecodeBmpRle(const BmpLayout& layout, std::span<const uint8_t> data, Picture& picture);

}  // namespace quorvane
