#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvane {

// The BMP decoders handle a pixel as one 32-bit word, B | G << 8 | R << 16 | t << 24,
// which is the byte order B, G, R, t of a picture in memory on the little-endian
// machines this program runs on. One word store per pixel keeps the row loops tight.
static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

constexpr uint32_t kBgrtTransparencyShift = 24;

constexpr uint32_t PackBgrt(uint32_t blue, uint32_t green, uint32_t red, uint32_t t) {
    return blue | (green << 8) | (red << 16) | (t << kBgrtTransparencyShift);
}

inline uint32_t LoadWord(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline void StoreWord(uint8_t* bytes, uint32_t word) { std::memcpy(bytes, &word, sizeof word); }

}  // namespace quorvane
