/*
 * Encodes a canvas's drawing area as a JPEG through libjpeg, handing the compressed bytes to a
 * caller's sink each time the output buffer fills. EncodeCanvasJpeg checks and adjusts the
 * settings, then runs each libjpeg call through RunJpegStep. Start configures the compressor and
 * writes the metadata markers, each 32-row band of canvas pixels goes through WriteRows, and
 * jpeg_finish_compress flushes the last bytes. A failing sink write stops the encoding from inside
 * libjpeg, with its reason kept in the session's errors. EncodeCanvasJpegWithin repeats the whole
 * encoding at different qualities to fit a byte limit.
 */
#include "encode/jpeg_encoder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "encode/canvas_bands.h"
#include "encode/encode_reasons.h"
#include "encode/jpeg_markers.h"
#include "picture/exif_rewrite.h"
#include "picture/jpeg_error.h"
#include "storage/byte_block.h"

namespace quorvane {
namespace {

// Every full buffer goes to the sink whole, so this is also the size of each sink write but the
// last.
constexpr size_t kOutputBufferBytes = size_t{256} * 1024;
// Two MCU rows of 4:2:0: libjpeg compresses each band while it is still in the cache.
constexpr int32_t kRowsPerBand = 32;

// One encoding's libjpeg state; the destination callbacks find it through client_data.
struct EncoderSession {
    jpeg_compress_struct info{};
    JpegErrors errors;
    jpeg_destination_mgr destination{};
    const EncodedBytesSink* sink = nullptr;
    ByteBlock buffer = ByteBlock::Uninitialised(kOutputBufferBytes);

    // Start sets client_data again after jpeg_create_compress, since the destination callbacks
    // reach the session only through it.
    EncoderSession() {
        info.err = &errors;
        info.client_data = this;
        destination.init_destination = [](j_compress_ptr) {};
        destination.empty_output_buffer = OnBufferFull;
        destination.term_destination = OnFinish;
    }
    ~EncoderSession() { jpeg_destroy_compress(&info); }
    EncoderSession(const EncoderSession&) = delete;
    EncoderSession& operator=(const EncoderSession&) = delete;

    static EncoderSession& Of(j_compress_ptr info) { return *static_cast<EncoderSession*>(info->client_data); }

    // Hands `count` bytes of the buffer to the file; false, with the reason kept for the
    // step, when that fails.
    bool Write(size_t count) {
        Status written = (*sink)({buffer.data(), count});
        // The sink's own reason is kept in errors, for the failed step to report.
        if (!written) errors.ownReason = written.reason();
        return written.ok();
    }

    // A write failure ends the encoding; nothing with a destructor is alive at the jump.
    static void Flush(j_compress_ptr info, size_t count) {
        if (!Of(info).Write(count)) Of(info).errors.Stop();
    }

    // libjpeg calls this only when the buffer has no room left, so the whole buffer is written;
    // TRUE tells it the room was made without suspending.
    static boolean OnBufferFull(j_compress_ptr info) {
        Flush(info, kOutputBufferBytes);
        ResetBuffer(info);
        return TRUE;
    }

    // Writes only the filled part: with 1000 bytes still free, 262144 - 1000 = 261144 bytes go to
    // the sink.
    static void OnFinish(j_compress_ptr info) {
        Flush(info, kOutputBufferBytes - info->dest->free_in_buffer);
    }

    static void ResetBuffer(j_compress_ptr info) {
        info->dest->next_output_byte = Of(info).buffer.data();
        info->dest->free_in_buffer = kOutputBufferBytes;
    }

    Failure Failed() const { return Fail(errors.Reason("cannot encode JPEG: ")); }
};

void Start(EncoderSession& session, const CanvasRect& area, const JpegOutputSettings& settings) {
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
    // With force_baseline TRUE the quantisation steps stay within 1 to 255, as baseline files
    // need.
    jpeg_set_quality(&info, settings.quality, TRUE);
    // Only luma's factors change; the chroma components keep the 1x1 that jpeg_set_defaults gives
    // them, so 2 by 2 here means 4:2:0.
    info.comp_info[0].h_samp_factor = settings.lumaSamplingH;
    info.comp_info[0].v_samp_factor = settings.lumaSamplingV;
    const JpegMetadataMarkers markers{settings.exif, settings.iccProfile};
    PrepareForMetadataMarkers(info, markers);
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts markers only after jpeg_start_compress and before the first scanline.
    WriteMetadataMarkers(info, markers);
}

// jpeg_write_scanlines may take fewer rows than offered, so the call repeats until the whole band
// is in.
void WriteRows(EncoderSession& session, std::span<uint8_t*> rows) {
    JDIMENSION done = 0;
    while (done < rows.size())
        done += jpeg_write_scanlines(&session.info, rows.data() + done, static_cast<JDIMENSION>(rows.size()) - done);
}

// Sampling factors libjpeg accepts for baseline luma (1 to 4 each); anything else
// falls back to the common 4:2:0.
bool UsableSampling(int h, int v) { return h >= 1 && h <= 4 && v >= 1 && v <= 4; }

}  // namespace

Status EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                        const EncodedBytesSink& sink) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return Fail(EnglishText(EncodeReason::NothingToEncode));
    // Checked here so that the JDIMENSION casts in Start stay within what libjpeg accepts.
    if (area.width > JPEG_MAX_DIMENSION || area.height > JPEG_MAX_DIMENSION) return Fail(EnglishText(EncodeReason::TooLargeForJpeg));
    JpegOutputSettings chosen = settings;
    chosen.quality = std::clamp(settings.quality, 1, 100);
    // Both factors fall back together: 5 by 1, say, becomes 2 by 2.
    if (!UsableSampling(settings.lumaSamplingH, settings.lumaSamplingV)) chosen.lumaSamplingH = chosen.lumaSamplingV = 2;
    // The EXIF block is rewritten for the output's width and height, with GPS kept only when
    // asked.
    if (!settings.exif.empty())
        chosen.exif = ExifForOutput(settings.exif, static_cast<uint32_t>(area.width), static_cast<uint32_t>(area.height),
                                    settings.keepGps);

    EncoderSession session;
    session.sink = &sink;
    // On false, the reason recorded in session.errors becomes the failure.
    if (!RunJpegStep(session.errors, [&] { Start(session, area, chosen); })) return session.Failed();
    Status bands = ForEachCanvasBand(canvas, kRowsPerBand, [&](std::span<uint8_t*> rows) -> Status {
        if (!RunJpegStep(session.errors, [&] { WriteRows(session, rows); })) return session.Failed();
        return {};
    });
    if (!bands) return bands;
    // Finishing calls OnFinish, which hands the last, partly filled buffer to the sink.
    if (!RunJpegStep(session.errors, [&] { jpeg_finish_compress(&session.info); })) return session.Failed();
    return {};
}

Status EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                        AtomicFileWriter& writer) {
    return EncodeCanvasJpeg(canvas, settings, [&](std::span<const uint8_t> bytes) { return writer.Write(bytes); });
}

Result<std::vector<uint8_t>> EncodeCanvasJpegWithin(const CompositionCanvas& canvas, JpegOutputSettings settings,
                                                    size_t maxBytes) {
    std::vector<uint8_t> encoded;
    auto encodeAt = [&](int quality) -> Status {
        encoded.clear();
        settings.quality = quality;
        return EncodeCanvasJpeg(canvas, settings, [&](std::span<const uint8_t> bytes) {
            encoded.insert(encoded.end(), bytes.begin(), bytes.end());
            return Status();
        });
    };
    // The file grows with the quality, so halving the range each time finds the highest
    // quality that fits in at most seven encodings; the best one found is kept.
    std::vector<uint8_t> best;
    // For quality 90 the first try is 45; if that fits, 68 is tried next, and if 68 is too large,
    // the range shrinks to 46 to 67.
    int low = 1, high = std::clamp(settings.quality, 1, 100);
    size_t smallest = SIZE_MAX;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (Status done = encodeAt(middle); !done) return Fail(done.reason());
        if (encoded.size() <= maxBytes) {
            // Swapping keeps the fitting bytes without a copy; encoded is cleared before the next
            // try anyway.
            best.swap(encoded);
            low = middle + 1;
        } else {
            smallest = std::min(smallest, encoded.size());
            high = middle - 1;
        }
    }
    // An empty best means no quality tried fitted. The limit is rounded down and the smallest
    // oversized file up: 50000 and 60000 bytes give 48 and 59 KB.
    if (best.empty())
        return Fail(EnglishText(EncodeReason::DoesNotFitInKb, {static_cast<int64_t>(maxBytes / 1024),
                                                               static_cast<int64_t>((smallest + 1023) / 1024)}));
    return best;
}

}  // namespace quorvane
