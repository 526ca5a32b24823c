/*
 * Opens an atomic writer and runs the encoder inside handlers that turn standard exceptions into
 * failure texts. It commits the file only when encoding succeeds.
 */
#include "encode/canvas_file.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "encode/encode_reasons.h"

namespace quorvane {

Status WriteCanvasFile(const CompositionCanvas& canvas, const std::string& path, const CanvasEncoder& encode,
                       CommitGuard* guard) {
    AtomicFileWriter writer;
    if (Status opened = writer.Open(path); !opened) return opened;
    Status encoded;
    try {
        encoded = encode(canvas, writer);
    } catch (const std::bad_alloc&) {
        encoded = Fail(EnglishText(EncodeReason::NoMemoryToRender));
    } catch (const std::length_error&) {
        encoded = Fail(EnglishText(EncodeReason::TooLargeForFormat));
    } catch (const std::exception& failure) {
        encoded = Fail(EnglishText(EncodeReason::CannotBuild, {}, failure.what()));
    }
    // On failure the writer's destructor removes the temporary file.
    if (!encoded) return encoded;
    return writer.Commit(guard);
}

}  // namespace quorvane
