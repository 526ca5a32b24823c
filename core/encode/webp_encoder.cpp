/*
 * Copies the canvas's drawing area band by band into a libwebp ARGB picture, forcing every pixel
 * opaque, and encodes it into memory with the settings from Configure. The coded bytes then go to
 * the writer, through libwebp's mux when EXIF or an ICC profile must be added. PictureGuard owns
 * the picture and the memory writer, so both are freed on every return. The EXIF is first
 * rewritten for the output's size.
 */
#include "encode/webp_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <memory>
#include <string>

#include "encode/canvas_bands.h"
#include "encode/encode_reasons.h"
#include "picture/exif_rewrite.h"

namespace quorvane {
namespace {

constexpr int32_t kRowsPerBand = 64;

// The encoder's settings as cwebp makes them for -q (or -lossless) with its default method.
Status Configure(const WebpOutputSettings& settings, WebPConfig& config) {
    // WebPConfigInit sets the library's defaults and returns false when the header's version does
    // not match the linked library.
    if (!WebPConfigInit(&config)) return Fail("cannot encode WebP: library version mismatch");
    config.lossless = settings.lossless ? 1 : 0;
    if (!settings.lossless) config.quality = static_cast<float>(settings.quality);
    if (!WebPValidateConfig(&config)) return Fail("cannot encode WebP: invalid settings");
    return {};
}

// Keeps the picture and its output buffer together so both are released on every return path;
// copies are deleted because a copy would free the same buffers twice.
struct PictureGuard {
    WebPPicture picture;
    WebPMemoryWriter memory;
    PictureGuard() {
        WebPPictureInit(&picture);
        WebPMemoryWriterInit(&memory);
    }
    ~PictureGuard() {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&memory);
    }
    PictureGuard(const PictureGuard&) = delete;
    PictureGuard& operator=(const PictureGuard&) = delete;
};

// Both kinds of out-of-memory error get the shared reason; any other error reports libwebp's
// numeric code.
Failure EncodeFailure(WebPEncodingError error) {
    if (error == VP8_ENC_ERROR_OUT_OF_MEMORY || error == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
        return Fail(EnglishText(EncodeReason::NoMemoryToEncodeWebp));
    return Fail("cannot encode WebP: error " + std::to_string(static_cast<int>(error)));
}

struct FreeMux {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// The coded picture with its EXIF and ICCP chunks (libwebp's mux writes the VP8X header
// that announces them).
Status WriteWithChunks(std::span<const uint8_t> coded, std::span<const uint8_t> exif,
                       std::span<const uint8_t> profile, AtomicFileWriter& writer) {
    // Without metadata the coded bytes are written as they are, with no mux step.
    if (exif.empty() && profile.empty()) return writer.Write(coded);
    const WebPData image{coded.data(), coded.size()};
    // A copy flag of 0 makes the mux refer to the caller's bytes, so coded, exif and profile must
    // stay alive until assembly.
    std::unique_ptr<WebPMux, FreeMux> mux(WebPMuxCreate(&image, 0));
    if (!mux) return Fail(EnglishText(EncodeReason::NoMemoryToEncodeWebp));
    const WebPData exifData{exif.data(), exif.size()}, profileData{profile.data(), profile.size()};
    if ((!exif.empty() && WebPMuxSetChunk(mux.get(), "EXIF", &exifData, 0) != WEBP_MUX_OK) ||
        (!profile.empty() && WebPMuxSetChunk(mux.get(), "ICCP", &profileData, 0) != WEBP_MUX_OK))
        return Fail("cannot encode WebP: the metadata cannot be added");
    WebPData assembled;
    WebPDataInit(&assembled);
    // The assembled data is allocated by libwebp and cleared on both paths.
    if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
        WebPDataClear(&assembled);
        return Fail("cannot encode WebP: the metadata cannot be added");
    }
    Status written = writer.Write({assembled.bytes, assembled.size});
    WebPDataClear(&assembled);
    return written;
}

}  // namespace

Status EncodeCanvasWebp(const CompositionCanvas& canvas, const WebpOutputSettings& settings, AtomicFileWriter& writer) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return Fail(EnglishText(EncodeReason::NothingToEncode));
    // Checked before any allocation, so an oversized area fails with its own reason.
    if (area.width > kMaxWebpSide || area.height > kMaxWebpSide) return Fail(EnglishText(EncodeReason::TooLargeForWebp));
    WebPConfig config;
    if (Status configured = Configure(settings, config); !configured) return configured;

    PictureGuard guard;
    WebPPicture& picture = guard.picture;
    // use_argb makes WebPPictureAlloc allocate the 32-bit argb plane the bands are copied into.
    picture.use_argb = 1;
    picture.width = area.width;
    picture.height = area.height;
    if (!WebPPictureAlloc(&picture)) return Fail(EnglishText(EncodeReason::NoMemoryToEncodeWebp));
    // The canvas's B, G, R, 0 bytes are, read as little-endian words, ARGB with no alpha.
    int32_t y = 0;
    Status bands = ForEachCanvasBand(canvas, kRowsPerBand, [&](std::span<uint8_t*> rows) -> Status {
        for (uint8_t* row : rows) {
            // y counts rows across all bands, because each callback sees only its own band's rows;
            // argb_stride counts pixels.
            uint32_t* out = picture.argb + static_cast<size_t>(picture.argb_stride) * static_cast<size_t>(y++);
            std::memcpy(out, row, static_cast<size_t>(area.width) * 4);
            // Sets the fourth byte, 0 on the canvas, to 255: bytes 10, 20, 30, 0 read as
            // 0x001E140A and become 0xFF1E140A.
            for (int32_t x = 0; x < area.width; ++x) out[x] |= 0xFF000000u;
        }
        return {};
    });
    if (!bands) return bands;

    // WebPMemoryWrite appends each piece of coded output to guard.memory, growing its buffer.
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &guard.memory;
    if (!WebPEncode(&config, &picture)) return EncodeFailure(picture.error_code);
    WebPPictureFree(&picture);  // the coded bytes are all that is needed from here on

    // The EXIF chunk holds the TIFF data alone, without the APP1 marker's "Exif\0\0".
    const std::vector<uint8_t> exif =
        settings.exif.empty() ? std::vector<uint8_t>{}
                              : ExifForOutput(settings.exif, static_cast<uint32_t>(area.width),
                                              static_cast<uint32_t>(area.height), settings.keepGps);
    // Six bytes or fewer leave no TIFF data, so no EXIF chunk is written.
    const std::span<const uint8_t> tiff = exif.size() > 6 ? std::span<const uint8_t>(exif).subspan(6)
                                                          : std::span<const uint8_t>();
    return WriteWithChunks({guard.memory.mem, guard.memory.size}, tiff, settings.iccProfile, writer);
}

}  // namespace quorvane
