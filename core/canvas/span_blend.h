#pragma once

#include <cstdint>

namespace quorvane {

// Row-level drawing for the canvas renderer; pixels are 4 bytes (B, G, R, fourth).

// Writes `count` pixels of the background colour (0x00BBGGRR) with the given fourth byte.
void FillRow(uint8_t* destination, int32_t count, uint32_t backgroundColour, uint8_t fourthByte);

// Blends `count` source pixels into the destination with the object's blend weight
// (ObjectBlendWeight). Runs of opaque pixels of an object without transparency are
// copied straight, with the fourth byte forced to `fourthByte`.
void BlendSpan(uint8_t* destination, const uint8_t* source, int32_t count, int32_t weight, uint8_t fourthByte);

}  // namespace quorvane
