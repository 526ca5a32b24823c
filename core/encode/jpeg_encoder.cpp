#include "encode/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "encode/canvas_bands.h"
#include "storage/byte_block.h"

namespace quorvane {
namespace {

constexpr size_t kOutputBufferBytes = size_t{256} * 1024;
constexpr size_t kMaxMarkerPayload = 65533;  // a marker's 16-bit length counts itself
// Two MCU rows of 4:2:0: libjpeg compresses each band while it is still in the cache.
constexpr int32_t kRowsPerBand = 32;

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// setjmp of the step that called the library. Those steps keep only trivially
// destructible locals, and everything that owns memory lives in the session.
struct EncoderSession {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    AtomicFileWriter* writer = nullptr;
    std::string writeError;
    ByteBlock buffer = ByteBlock::Uninitialised(kOutputBufferBytes);

    EncoderSession() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = OnError;
        info.client_data = this;
        destination.init_destination = [](j_compress_ptr) {};
        destination.empty_output_buffer = OnBufferFull;
        destination.term_destination = OnFinish;
    }
    ~EncoderSession() { jpeg_destroy_compress(&info); }
    EncoderSession(const EncoderSession&) = delete;
    EncoderSession& operator=(const EncoderSession&) = delete;

    static EncoderSession& Of(j_common_ptr info) { return *static_cast<EncoderSession*>(info->client_data); }

    [[noreturn]] static void OnError(j_common_ptr info) {
        EncoderSession& session = Of(info);
        session.errors.format_message(info, session.message);
        std::longjmp(session.jump, 1);
    }

    // Hands `count` bytes of the buffer to the file; a write failure ends the encoding.
    static void Flush(j_compress_ptr info, size_t count) {
        EncoderSession& session = Of(reinterpret_cast<j_common_ptr>(info));
        {
            std::string error = session.writer->Write({session.buffer.data(), count});
            if (error.empty()) return;
            session.writeError = std::move(error);
        }  // the string is gone before the jump
        std::longjmp(session.jump, 1);
    }

    static boolean OnBufferFull(j_compress_ptr info) {
        Flush(info, kOutputBufferBytes);
        ResetBuffer(info);
        return TRUE;
    }

    static void OnFinish(j_compress_ptr info) {
        Flush(info, kOutputBufferBytes - info->dest->free_in_buffer);
    }

    static void ResetBuffer(j_compress_ptr info) {
        EncoderSession& session = Of(reinterpret_cast<j_common_ptr>(info));
        info->dest->next_output_byte = session.buffer.data();
        info->dest->free_in_buffer = kOutputBufferBytes;
    }

    std::string Reason() const { return writeError.empty() ? std::string("cannot encode JPEG: ") + message : writeError; }
};

bool Start(EncoderSession& session, const CanvasRect& area, const JpegOutputSettings& settings) {
    if (setjmp(session.jump)) return false;
    jpeg_compress_struct& info = session.info;
    jpeg_create_compress(&info);
    info.client_data = &session;
    info.dest = &session.destination;
    EncoderSession::ResetBuffer(&info);
    info.image_width = static_cast<JDIMENSION>(area.width);
    info.image_height = static_cast<JDIMENSION>(area.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;  // the canvas's pixels as they are
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    info.comp_info[0].h_samp_factor = settings.lumaSamplingH;
    info.comp_info[0].v_samp_factor = settings.lumaSamplingV;
    // EXIF readers expect their APP1 block first after the start of image.
    if (!settings.exif.empty()) info.write_JFIF_header = FALSE;
    jpeg_start_compress(&info, TRUE);
    if (!settings.exif.empty() && settings.exif.size() <= kMaxMarkerPayload)
        jpeg_write_marker(&info, JPEG_APP0 + 1, settings.exif.data(), static_cast<unsigned>(settings.exif.size()));
    if (!settings.iccProfile.empty())
        jpeg_write_icc_profile(&info, settings.iccProfile.data(), static_cast<unsigned>(settings.iccProfile.size()));
    return true;
}

bool WriteRows(EncoderSession& session, JSAMPARRAY rows, int32_t count) {
    if (setjmp(session.jump)) return false;
    JDIMENSION done = 0;
    while (done < static_cast<JDIMENSION>(count))
        done += jpeg_write_scanlines(&session.info, rows + done, static_cast<JDIMENSION>(count) - done);
    return true;
}

bool Finish(EncoderSession& session) {
    if (setjmp(session.jump)) return false;
    jpeg_finish_compress(&session.info);
    return true;
}

// Sampling factors libjpeg accepts for baseline luma (1 to 4 each); anything else
// falls back to the common 4:2:0.
bool UsableSampling(int h, int v) { return h >= 1 && h <= 4 && v >= 1 && v <= 4; }

}  // namespace

std::string EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                             AtomicFileWriter& writer) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return "nothing to encode";
    if (area.width > JPEG_MAX_DIMENSION || area.height > JPEG_MAX_DIMENSION) return "picture too large for JPEG";
    JpegOutputSettings chosen = settings;
    chosen.quality = std::clamp(settings.quality, 1, 100);
    if (!UsableSampling(settings.lumaSamplingH, settings.lumaSamplingV)) chosen.lumaSamplingH = chosen.lumaSamplingV = 2;

    EncoderSession session;
    session.writer = &writer;
    if (!Start(session, area, chosen)) return session.Reason();
    JSAMPROW rows[kRowsPerBand];
    std::string error = ForEachCanvasBand(canvas, kRowsPerBand, [&](uint8_t* first, size_t stride, int32_t count) {
        for (int32_t i = 0; i < count; ++i) rows[i] = first + size_t(i) * stride;
        return WriteRows(session, rows, count) ? std::string() : session.Reason();
    });
    if (!error.empty()) return error;
    if (!Finish(session)) return session.Reason();
    return {};
}

}  // namespace quorvane
