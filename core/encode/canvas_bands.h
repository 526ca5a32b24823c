#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "canvas/composition_canvas.h"
#include "result/result.h"

namespace quorvane {

// Renders the canvas's drawing area from the top down, `rowsPerBand` rows at a time,
// into one reused buffer of B, G, R, 0 pixels, and hands each band to `sink` as its rows,
// top first, while it is still in the cache: encoders take their scanlines from it, and
// the composed image never exists whole. Stops at the first failure of `sink`.
using CanvasBandSink = std::function<Status(std::span<uint8_t*> rows)>;
Status ForEachCanvasBand(const CompositionCanvas& canvas, int32_t rowsPerBand, const CanvasBandSink& sink);

}  // namespace quorvane
