#pragma once

#include <algorithm>
#include <cstdint>

#include "canvas/mul_div.h"

namespace quorvane {

// The weight an object's transparency percent adds to every pixel's own t:
// MulDiv(percent, 255, 100). Percents are stored unclamped, so the weight is clamped
// here to a range where it still decides every pixel the same way (at -255 every
// pixel is copied, at 255 none is drawn) and `weight + t` cannot overflow.
inline int32_t ObjectBlendWeight(int32_t transparencyPercent) {
    return std::clamp(MulDiv(transparencyPercent, 255, 100), -255, 255);
}

// MulDiv(delta, weight, 255) for |delta| <= 255 and 0 <= weight <= 255, without the
// general 64-bit division: 255 is odd, so no quotient ends in exactly one half and
// rounding to nearest is (magnitude + 127) / 255, which compiles to a multiply.
constexpr int32_t ScaleBy255(int32_t delta, int32_t weight) {
    int32_t product = delta * weight;
    uint32_t magnitude = static_cast<uint32_t>(product < 0 ? -product : product);
    int32_t quotient = static_cast<int32_t>((magnitude + 127) / 255);
    return product < 0 ? -quotient : quotient;
}

// Blends one source pixel (B, G, R, t) into a destination pixel, with o := weight + t:
// o <= 0 copies the source colour, o >= 255 leaves the destination, anything between
// moves each colour byte by MulDiv(source - destination, 255 - o, 255). The
// destination's fourth byte is never touched.
inline void BlendPixel(uint8_t* destination, const uint8_t* source, int32_t weight) {
    int32_t o = weight + source[3];
    if (o <= 0) {
        destination[0] = source[0];
        destination[1] = source[1];
        destination[2] = source[2];
        return;
    }
    if (o >= 255) return;
    int32_t keep = 255 - o;
    for (int channel = 0; channel < 3; ++channel) {
        int32_t below = destination[channel];
        destination[channel] = static_cast<uint8_t>(below + ScaleBy255(source[channel] - below, keep));
    }
}

}  // namespace quorvane
