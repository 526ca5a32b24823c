#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/byte_block.h"

namespace quorvane {

// A 32-bit uncompressed bottom-up BMP file image whose 54-byte header is written and
// whose pixels are still to be filled: `topRow` points at the picture's top row,
// which is the last row in the file, and `stride` (negative) steps down the picture.
struct BmpImage {
    ByteBlock bytes;
    uint8_t* topRow = nullptr;
    ptrdiff_t stride = 0;
};

inline constexpr size_t kBmpHeaderSize = 54;

// width and height > 0. Throws std::length_error when the image would not fit the
// format's 32-bit size fields, std::bad_alloc when the memory cannot be had.
BmpImage AllocateBmpImage(int32_t width, int32_t height);

// Writes the 54-byte header of such an image to `header`. Throws std::length_error
// when the image would not fit the format's 32-bit size fields.
void WriteBmpHeader(uint8_t* header, int32_t width, int32_t height);

}  // namespace quorvane
