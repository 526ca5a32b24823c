#include "encode/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

#include "encode/canvas_bands.h"

namespace quorvane {
namespace {

constexpr int32_t kRowsPerBand = 32;

// libpng reports errors by calling the error function, which must not return: it
// jumps back to the setjmp of the step that called the library. Those steps keep only
// trivially destructible locals; everything that owns memory lives in the session.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    AtomicFileWriter* writer = nullptr;
    std::string error;

    ~PngSession() { png_destroy_write_struct(&png, &info); }

    static PngSession& Of(png_structp png) { return *static_cast<PngSession*>(png_get_io_ptr(png)); }

    static void OnError(png_structp png, png_const_charp message) {
        PngSession& session = *static_cast<PngSession*>(png_get_error_ptr(png));
        if (session.error.empty()) session.error = std::string("cannot encode PNG: ") + message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}

    static void OnWrite(png_structp png, png_bytep data, size_t length) {
        PngSession& session = Of(png);
        {
            Status written = session.writer->Write({data, length});
            if (written) return;
            session.error = written.reason();
        }  // the status is gone before the jump
        png_longjmp(png, 1);
    }
    static void OnFlush(png_structp) {}
};

bool Start(PngSession& session, const CanvasRect& area) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_write_fn(session.png, &session, PngSession::OnWrite, PngSession::OnFlush);
    // The sub filter alone with zlib's fastest level: photos gain little from trying every
    // filter on every row, and the time goes into the encoder.
    png_set_compression_level(session.png, Z_BEST_SPEED);
    png_set_filter(session.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_buffer_size(session.png, 1 << 16);
    png_set_IHDR(session.png, session.info, static_cast<png_uint_32>(area.width),
                 static_cast<png_uint_32>(area.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(session.png, session.info);
    // The canvas's B, G, R, 0 pixels as they are: libpng swaps to RGB and drops the fourth byte.
    png_set_bgr(session.png);
    png_set_filler(session.png, 0, PNG_FILLER_AFTER);
    return true;
}

bool WriteRows(PngSession& session, std::span<uint8_t*> rows) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_write_rows(session.png, rows.data(), static_cast<png_uint_32>(rows.size()));
    return true;
}

bool Finish(PngSession& session) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_write_end(session.png, nullptr);
    return true;
}

}  // namespace

Status EncodeCanvasPng(const CompositionCanvas& canvas, AtomicFileWriter& writer) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return Fail("nothing to encode");
    PngSession session;
    session.writer = &writer;
    session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, PngSession::OnError, PngSession::OnWarning);
    if (session.png) session.info = png_create_info_struct(session.png);
    if (!session.png || !session.info) return Fail("not enough memory to encode PNG");
    if (!Start(session, area)) return Fail(session.error);
    Status bands = ForEachCanvasBand(canvas, kRowsPerBand, [&](std::span<uint8_t*> rows) -> Status {
        if (!WriteRows(session, rows)) return Fail(session.error);
        return {};
    });
    if (!bands) return bands;
    if (!Finish(session)) return Fail(session.error);
    return {};
}

}  // namespace quorvane
