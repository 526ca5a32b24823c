#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "canvas/composition_canvas.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

struct JpegOutputSettings {
    int quality = 90;              // 1 to 100
    int lumaSamplingH = 2;         // chroma subsampling as luma sampling factors (2, 2 = 4:2:0)
    int lumaSamplingV = 2;
    // APP1 payload with "Exif\0\0", the input's; may be empty. What is written is made
    // to describe the output (ExifForOutput): upright, of its size, without thumbnail.
    std::vector<uint8_t> exif;
    std::vector<uint8_t> iccProfile;  // may be empty
    bool keepGps = false;             // keep the EXIF block's GPS directory
};

// Takes the encoded file's bytes in order, or says why it cannot.
using EncodedBytesSink = std::function<Status(std::span<const uint8_t> bytes)>;

// Encodes the canvas's drawing area as a baseline YCbCr JPEG into `sink` (or `writer`),
// rendering it band by band straight into the encoder's scanlines.
Status EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                        const EncodedBytesSink& sink);
Status EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                        AtomicFileWriter& writer);

// The JPEG file at the highest quality from 1 to settings.quality that takes at most
// `maxBytes`, in memory. Fails, saying so, when even quality 1 does not fit: a file
// over its limit would be refused where it is sent, and one far below the quality
// asked for would pass unnoticed.
Result<std::vector<uint8_t>> EncodeCanvasJpegWithin(const CompositionCanvas& canvas, JpegOutputSettings settings,
                                                    size_t maxBytes);

}  // namespace quorvane
