#pragma once

#include <functional>
#include <string>

#include "canvas/canvas_geometry.h"
#include "canvas/composition_canvas.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// Writes the canvas's picture into an open file writer in some file format; returns the
// reason of a failure or "".
using CanvasEncoder = std::function<std::string(const CompositionCanvas&, AtomicFileWriter&)>;

// Writes `path` through `encode`, under a temporary name that is renamed into place only
// once everything is written: an existing file at `path` is never left half-written, and
// a failure (a full disk, no memory, an encoder exception) leaves no file behind.
// Returns the reason of a failure, or an empty string.
std::string WriteCanvasFile(const CompositionCanvas& canvas, const std::string& path, const CanvasEncoder& encode);

// Writes the canvas's snapshot of `region` to `path` as its BMP file image, streamed in
// bands so that the image never exists whole in memory beside the photo.
std::string WriteSnapshotFile(const CompositionCanvas& canvas, const CanvasRect& region, const std::string& path);

}  // namespace quorvane
