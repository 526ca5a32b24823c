#pragma once

#include <cstdint>
#include <vector>

#include "canvas/composition_canvas.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

struct WebpOutputSettings {
    int quality = 90;        // 1 to 100, for lossy coding
    bool lossless = false;   // every pixel kept exactly; quality is then ignored
    // APP1 payload with "Exif\0\0", the input's; may be empty. What is written describes
    // the output (ExifForOutput): upright, of its size, without thumbnail.
    std::vector<uint8_t> exif;
    std::vector<uint8_t> iccProfile;  // may be empty
    bool keepGps = false;             // keep the EXIF block's GPS directory
};

// WebP's largest side.
inline constexpr int32_t kMaxWebpSide = 16383;

// Encodes the canvas's drawing area as an opaque WebP into `writer`, with the EXIF and
// ICC profile in their chunks. libwebp codes the picture whole: the canvas is rendered
// band by band straight into the encoder's own pixel buffer.
Status EncodeCanvasWebp(const CompositionCanvas& canvas, const WebpOutputSettings& settings, AtomicFileWriter& writer);

}  // namespace quorvane
