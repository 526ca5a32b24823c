#include "encode/canvas_file.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace quorvane {

Status WriteCanvasFile(const CompositionCanvas& canvas, const std::string& path, const CanvasEncoder& encode,
                       CommitGuard* guard) {
    AtomicFileWriter writer;
    if (Status opened = writer.Open(path); !opened) return opened;
    Status encoded;
    try {
        encoded = encode(canvas, writer);
    } catch (const std::bad_alloc&) {
        encoded = Fail("not enough memory to render the picture");
    } catch (const std::length_error&) {
        encoded = Fail("picture is too large for its file format");
    } catch (const std::exception& failure) {
        encoded = Fail(std::string("cannot build the picture: ") + failure.what());
    }
    // On failure the writer's destructor removes the temporary file.
    if (!encoded) return encoded;
    return writer.Commit(guard);
}

}  // namespace quorvane
