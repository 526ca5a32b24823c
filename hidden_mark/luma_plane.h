#pragma once

#include <cstdint>
#include <vector>

#include "picture/picture.h"

namespace quorvane {

// A picture's luminance (0..255) as floats, row by row.
struct LumaPlane {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> values;

    float& at(int32_t x, int32_t y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int32_t x, int32_t y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// The luminance of a blue-green-red pixel (BT.601 weights).
inline float PixelLuma(const uint8_t* bgr) { return 0.114f * bgr[0] + 0.587f * bgr[1] + 0.299f * bgr[2]; }

// The picture's luminance, shrunk by averaging areas so that its longer side is at most
// maxSide (never enlarged).
LumaPlane ShrunkLuma(const Picture& picture, int32_t maxSide);

// The mean of each (2 * radius + 1)-square around every value, the square cut at the edges.
LumaPlane BoxMean(const LumaPlane& plane, int32_t radius);

}  // namespace quorvane
