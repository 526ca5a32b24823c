#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "canvas/composition_canvas.h"

namespace quorvane {

// Renders the canvas's drawing area from the top down, `rowsPerBand` rows at a time,
// into one reused buffer of B, G, R, 0 pixels, and hands each band to `sink` while it
// is still in the cache: encoders take their scanlines from it, and the composed image
// never exists whole. Stops at the first non-empty answer of `sink` and returns it.
using CanvasBandSink = std::function<std::string(uint8_t* firstRow, size_t stride, int32_t rows)>;
std::string ForEachCanvasBand(const CompositionCanvas& canvas, int32_t rowsPerBand, const CanvasBandSink& sink);

}  // namespace quorvane
