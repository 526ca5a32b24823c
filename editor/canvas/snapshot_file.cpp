/*
 * Streams a canvas snapshot through an AtomicFileWriter, so the file at the path changes only when
 * Commit succeeds, and turns allocation failures during rendering into reasons.
 */
#include "canvas/snapshot_file.h"

#include <new>
#include <stdexcept>

#include "storage/atomic_file_writer.h"

namespace quorvane {

std::string WriteSnapshotFile(const CompositionCanvas& canvas, const CanvasRect& region, const std::string& path) {
    AtomicFileWriter writer;
    std::string error = writer.Open(path);
    if (!error.empty()) return error;
    // Any return before Commit destroys the writer uncommitted, which removes its temporary file.
    try {
        error = canvas.StreamSnapshot(region.x, region.y, region.width, region.height,
                                      [&](std::span<const uint8_t> bytes) { return writer.Write(bytes); });
    } catch (const std::bad_alloc&) {
        return "not enough memory to render the picture";
    } catch (const std::length_error&) {
        return "picture is too large for a BMP file";
    }
    if (!error.empty()) return error;
    return writer.Commit();
}

}  // namespace quorvane
