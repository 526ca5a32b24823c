/*
 * Converts a unit code into pixels per unit, taking surfaces as 96 dots per inch.
 */
#include "graphics_unit.h"

namespace quorvane {

namespace {
constexpr float kSurfaceDotsPerInch = 96.0f;
}

float PixelsPerUnit(int32_t unit) {
    switch (unit) {
        case kUnitWorld:
        case kUnitDisplay:
        case kUnitPixel:
            return 1.0f;
        case kUnitPoint:
            // For example, a 12-point size gives 12 × 96 / 72 = 16 pixels.
            return kSurfaceDotsPerInch / 72.0f;
        case kUnitInch:
            return kSurfaceDotsPerInch;
        case kUnitDocument:
            return kSurfaceDotsPerInch / 300.0f;
        case kUnitMillimeter:
            return kSurfaceDotsPerInch / 25.4f;
        // DrawImagePart rejects this 0 as an invalid parameter.
        default:
            return 0.0f;
    }
}

}  // namespace quorvane
