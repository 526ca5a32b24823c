/*
 * Composes a region row by row: each target row is first filled with the background, then every
 * layer whose area covers that row is blended over it in list order, so later layers end up on
 * top.
 */
#include "canvas/compose_layers.h"

#include "canvas/span_blend.h"

namespace quorvane {

void ComposeLayers(const CanvasRect& region, std::span<const BlendLayer> layers, uint8_t* target, ptrdiff_t stride,
                   uint32_t background, uint8_t fourthByte) {
    for (int32_t y = region.y; y < region.bottom(); ++y) {
        uint8_t* row = target + (y - region.y) * stride;
        FillRow(row, region.width, background, fourthByte);
        for (const BlendLayer& layer : layers) {
            if (y < layer.area.y || y >= layer.area.bottom()) continue;
            const uint8_t* source = layer.picture->row(y - layer.top) + size_t(layer.area.x - layer.left) * 4;
            BlendSpan(row + size_t(layer.area.x - region.x) * 4, source, layer.area.width, layer.weight, fourthByte);
        }
    }
}

}  // namespace quorvane
