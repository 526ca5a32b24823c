/*
 * Builds 32-bit bottom-up BMP file images. WriteBmpHeader writes the 54-byte little-endian header
 * and refuses sizes beyond 32 bits. AllocateBmpImage runs it first, so an oversized image throws
 * before any memory is taken, then hands out the top picture row with a negative stride.
 */
#include "canvas/snapshot_bmp.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quorvane {
namespace {

void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void WriteBmpHeader(uint8_t* h, int32_t width, int32_t height) {
    // Computed in 64 bits: 40000 x 30000 pixels need 4.8e9 bytes, more than a uint32_t holds, so
    // this throws.
    uint64_t pixelBytes = uint64_t(width) * 4 * uint64_t(height);
    uint64_t fileSize = kBmpHeaderSize + pixelBytes;
    // A larger image would store wrapped sizes that no reader could trust.
    if (fileSize > std::numeric_limits<uint32_t>::max())
        throw std::length_error("snapshot too large for a BMP file");
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, static_cast<uint32_t>(fileSize));
    Put32(h + 6, 0);  // two reserved words
    Put32(h + 10, kBmpHeaderSize);
    Put32(h + 14, 40);
    Put32(h + 18, static_cast<uint32_t>(width));
    Put32(h + 22, static_cast<uint32_t>(height));  // positive: rows stored bottom-up
    Put16(h + 26, 1);
    Put16(h + 28, 32);
    Put32(h + 30, 0);
    Put32(h + 34, static_cast<uint32_t>(pixelBytes));
    for (size_t at = 38; at < kBmpHeaderSize; at += 4) Put32(h + at, 0);  // resolutions, colour counts
}

BmpImage AllocateBmpImage(int32_t width, int32_t height) {
    uint8_t header[kBmpHeaderSize];
    WriteBmpHeader(header, width, height);  // checks the size before anything is allocated
    uint64_t rowBytes = uint64_t(width) * 4;
    BmpImage image;
    image.bytes = ByteBlock::Uninitialised(kBmpHeaderSize + rowBytes * uint64_t(height));
    std::copy(header, header + kBmpHeaderSize, image.bytes.data());
    // With height 3 and 8-byte rows, the top row starts at byte 70, and stride -8 steps down to 62
    // and then 54.
    image.topRow = image.bytes.data() + kBmpHeaderSize + (uint64_t(height) - 1) * rowBytes;
    image.stride = -static_cast<ptrdiff_t>(rowBytes);
    return image;
}

}  // namespace quorvane
