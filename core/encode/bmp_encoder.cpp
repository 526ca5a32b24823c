/*
 * Streams the canvas snapshot of its whole drawing area into the writer, and the lambda returns
 * each Write's status to StreamSnapshot.
 */
#include "encode/bmp_encoder.h"

namespace quorvane {

Status EncodeCanvasBmp(const CompositionCanvas& canvas, AtomicFileWriter& writer) {
    const CanvasRect area = canvas.drawingArea();
    return canvas.StreamSnapshot(area.x, area.y, area.width, area.height,
                                 [&writer](std::span<const uint8_t> bytes) { return writer.Write(bytes); });
}

}  // namespace quorvane
