#include "encode/snapshot_file.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace quorvane {

std::string WriteCanvasFile(const CompositionCanvas& canvas, const std::string& path, const CanvasEncoder& encode) {
    AtomicFileWriter writer;
    std::string error = writer.Open(path);
    if (!error.empty()) return error;
    try {
        error = encode(canvas, writer);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to render the picture";
    } catch (const std::length_error&) {
        error = "picture is too large for its file format";
    } catch (const std::exception& failure) {
        error = std::string("cannot build the picture: ") + failure.what();
    }
    // On failure the writer's destructor removes the temporary file.
    if (!error.empty()) return error;
    return writer.Commit();
}

std::string WriteSnapshotFile(const CompositionCanvas& canvas, const CanvasRect& region, const std::string& path) {
    return WriteCanvasFile(canvas, path, [&region](const CompositionCanvas& source, AtomicFileWriter& writer) {
        return source.StreamSnapshot(region.x, region.y, region.width, region.height,
                                     [&writer](std::span<const uint8_t> bytes) { return writer.Write(bytes); });
    });
}

}  // namespace quorvane
