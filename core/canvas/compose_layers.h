#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "canvas/canvas_geometry.h"
#include "picture/picture.h"

namespace quorvane {

// One picture's part of a region being composed: `area`, inside the region, shows the
// picture whose top-left pixel lies at (left, top), blended with `weight`
// (ObjectBlendWeight).
struct BlendLayer {
    const Picture* picture;
    CanvasRect area;
    int32_t left, top;
    int32_t weight;
};

// Fills `region` with the background colour (0x00BBGGRR) and blends the layers over it,
// bottom first. `target` receives the region's top row; rows are `stride` bytes apart
// (negative to fill bottom-up). Row by row, so that a row is filled and blended while
// it is in the cache.
void ComposeLayers(const CanvasRect& region, std::span<const BlendLayer> layers, uint8_t* target, ptrdiff_t stride,
                   uint32_t background, uint8_t fourthByte);

}  // namespace quorvane
