#include "canvas/span_blend.h"

#include <bit>
#include <cstring>

#include "canvas/pixel_blend.h"

namespace quorvane {

static_assert(std::endian::native == std::endian::little, "pixels are handled as little-endian 32-bit words");

namespace {

constexpr uint32_t kFourthByteMask = 0xFF000000u;
// Pixels looked at together on the copy path; small enough to stay in registers.
constexpr int32_t kChunk = 8;

}  // namespace

void FillRow(uint8_t* destination, int32_t count, uint32_t backgroundColour, uint8_t fourthByte) {
    uint32_t pixel = ((backgroundColour >> 16) & 0xFFu) | (backgroundColour & 0xFF00u) |
                     ((backgroundColour & 0xFFu) << 16) | (uint32_t{fourthByte} << 24);
    for (int32_t i = 0; i < count; ++i) std::memcpy(destination + size_t(i) * 4, &pixel, 4);
}

void BlendSpan(uint8_t* destination, const uint8_t* source, int32_t count, int32_t weight, uint8_t fourthByte) {
    if (weight >= 255) return;
    uint32_t fourth = uint32_t{fourthByte} << 24;
    int32_t i = 0;
    if (weight <= 0) {
        // Every pixel with t = 0 is a plain copy here; a photo is nothing else, so
        // whole chunks go through without a look at single pixels.
        for (; i + kChunk <= count; i += kChunk) {
            uint32_t pixels[kChunk];
            std::memcpy(pixels, source + size_t(i) * 4, sizeof pixels);
            uint32_t anyT = 0;
            for (uint32_t p : pixels) anyT |= p;
            if ((anyT & kFourthByteMask) == 0 || weight <= -255) {
                for (uint32_t& p : pixels) p = (p & ~kFourthByteMask) | fourth;
                std::memcpy(destination + size_t(i) * 4, pixels, sizeof pixels);
            } else {
                for (int32_t k = i; k < i + kChunk; ++k)
                    BlendPixel(destination + size_t(k) * 4, source + size_t(k) * 4, weight);
            }
        }
    }
    for (; i < count; ++i) BlendPixel(destination + size_t(i) * 4, source + size_t(i) * 4, weight);
}

}  // namespace quorvane
