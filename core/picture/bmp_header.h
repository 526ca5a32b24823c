#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "result/result.h"

namespace quorvane {

// How the pixel array of a BMP file is stored.
enum class BmpEncoding { Plain, Rle8, Rle4 };

// What the headers of a BMP file say about its pixels, checked against the file's size
// and the picture limits, so that the pixel decoders can trust every field.
struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;  // number of rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    BmpEncoding encoding = BmpEncoding::Plain;

    // Channel masks of 16-, 24- and 32-bit pixels; the defaults of BI_RGB files are filled
    // in, so that every direct-colour decoder works from masks. alphaMask 0: no alpha.
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;

    // Pixel words (see bmp_pixel_word.h) of indexed pictures. All 256 entries exist, so
    // that any index byte can be looked up; entries the file does not define are opaque
    // black.
    std::array<uint32_t, 256> palette{};

    size_t pixelOffset = 0;  // where the pixel array starts; within the file
};

// Reads and checks the file header, the bitmap header (OS/2 1.x and 2.x, Windows 3 to 5
// and the 52/56-byte variants), the bit-field masks and the palette; a layout is only
// given when it is usable.
Result<BmpLayout> ParseBmpHeader(std::span<const uint8_t> file);

}  // namespace quorvane
