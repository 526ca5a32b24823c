#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/bmp_header.h"
#include "picture/picture.h"

namespace quorvane {

// Bytes of one stored row of an uncompressed BMP: its pixel bits padded to whole 32-bit
// words. In 64 bits, since width times bit depth can pass 32 bits.
constexpr uint64_t BmpRowStride(int64_t width, int bitsPerPixel) {
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel) + 31) / 32 * 4;
}

// Bytes the pixel array needs: every row in full, except that the last row may lack its
// padding, which some writers leave off.
constexpr uint64_t BmpPixelArrayNeeds(int64_t width, int64_t height, int bitsPerPixel) {
    const uint64_t lastRow = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel) + 7) / 8;
    return BmpRowStride(width, bitsPerPixel) * static_cast<uint64_t>(height - 1) + lastRow;
}

// Converts an uncompressed pixel array into `picture` (of the layout's size). `pixels`
// holds at least BmpPixelArrayNeeds bytes; the caller checks that before allocating.
void DecodeBmpRows(const BmpLayout& layout, std::span<const uint8_t> pixels, Picture& picture);

}  // namespace quorvane
