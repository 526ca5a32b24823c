#include "encode/png_encoder.h"

#include <zlib.h>

#include "encode/canvas_bands.h"
#include "encode/encode_reasons.h"
#include "picture/png_error.h"

namespace quorvane {
namespace {

constexpr int32_t kRowsPerBand = 32;

// One encoding's libpng state; everything that owns memory lives here, outside the
// steps that libpng may jump out of.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrors errors;
    AtomicFileWriter* writer = nullptr;

    ~PngSession() { png_destroy_write_struct(&png, &info); }

    static PngSession& Of(png_structp png) { return *static_cast<PngSession*>(png_get_io_ptr(png)); }

    // A write failure ends the encoding with the writer's reason.
    static void OnWrite(png_structp png, png_bytep data, size_t length) {
        PngSession& session = Of(png);
        {
            Status written = session.writer->Write({data, length});
            if (written) return;
            session.errors.ownReason = written.reason();
        }  // the status is gone before the jump
        StopPng(png);
    }
    static void OnFlush(png_structp) {}

    Failure Failed() const { return Fail(errors.Reason("cannot encode PNG: ")); }
};

void Start(PngSession& session, const CanvasRect& area) {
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
}

}  // namespace

Status EncodeCanvasPng(const CompositionCanvas& canvas, AtomicFileWriter& writer) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return Fail(EnglishText(EncodeReason::NothingToEncode));
    PngSession session;
    session.writer = &writer;
    session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session.errors, OnPngError, IgnorePngWarning);
    if (session.png) session.info = png_create_info_struct(session.png);
    if (!session.png || !session.info) return Fail(EnglishText(EncodeReason::NoMemoryToEncodePng));
    png_structp png = session.png;
    if (!RunPngStep(png, [&] { Start(session, area); })) return session.Failed();
    Status bands = ForEachCanvasBand(canvas, kRowsPerBand, [&](std::span<uint8_t*> rows) -> Status {
        if (!RunPngStep(png, [&] { png_write_rows(png, rows.data(), static_cast<png_uint_32>(rows.size())); }))
            return session.Failed();
        return {};
    });
    if (!bands) return bands;
    if (!RunPngStep(png, [&] { png_write_end(png, nullptr); })) return session.Failed();
    return {};
}

}  // namespace quorvane
