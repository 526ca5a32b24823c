#pragma once

#include "canvas/composition_canvas.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// The editor's own file format: the canvas's BMP snapshot of its whole drawing area,
// streamed into `writer` in bands, so that the image never exists whole in memory
// beside the photo.
Status EncodeCanvasBmp(const CompositionCanvas& canvas, AtomicFileWriter& writer);

}  // namespace quorvane
