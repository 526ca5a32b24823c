#pragma once

#include <string>

#include "canvas/canvas_geometry.h"
#include "canvas/composition_canvas.h"

namespace quorvane {

// Writes the canvas's snapshot of `region` to `path` as its BMP file image, streamed in
// bands: the image never exists whole in memory beside the photo, and an existing file
// at `path` is replaced only once every byte has been written. Returns the reason of a
// failure, or an empty string.
std::string WriteSnapshotFile(const CompositionCanvas& canvas, const CanvasRect& region, const std::string& path);

}  // namespace quorvane
