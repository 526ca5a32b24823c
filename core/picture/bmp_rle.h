#pragma once

#include <cstdint>
#include <span>

#include "picture/bmp_header.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Decodes RLE8 or RLE4 pixel data (from the pixel offset to the end of the file) into
// `picture`. Pixels the data leaves out, by a delta, an early end of line or an early end
// of bitmap, take palette entry 0; a run of one index past the end of a row is cut there.
// Fails when literal indices or a delta go past the end of a row, when pixels come after
// the last row, and when the data stops before the bitmap is complete.
Status DecodeBmpRle(const BmpLayout& layout, std::span<const uint8_t> data, Picture& picture);

}  // namespace quorvane
