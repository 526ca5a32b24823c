#pragma once

#include "canvas/composition_canvas.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// Encodes the canvas's drawing area as an 8-bit RGB PNG into `writer`. The composition
// is always opaque (the canvas's face colour lies under everything), so no alpha
// channel is stored. Compressed for speed rather than the last byte.
Status EncodeCanvasPng(const CompositionCanvas& canvas, AtomicFileWriter& writer);

}  // namespace quorvane
