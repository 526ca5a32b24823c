#pragma once

#include <cstdint>

namespace quorvane {

// Units in which sizes reach the layer.
enum GraphicsUnit : int32_t {
    kUnitWorld = 0,
    kUnitDisplay = 1,
    kUnitPixel = 2,
    kUnitPoint = 3,
    kUnitInch = 4,
    kUnitDocument = 5,  // 1/300 inch
    kUnitMillimeter = 6,
};

// Pixels per unit on the layer's surfaces. World units are pixels, because no context
// ever gets a transform, and the surfaces are taken to be 96 dots per inch like an
// unscaled screen. Returns 0 for a number that is no unit.
float PixelsPerUnit(int32_t unit);

}  // namespace quorvane
