#pragma once

#include <cstdint>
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
};

// Encodes the canvas's drawing area as a baseline YCbCr JPEG into `writer`, rendering
// it band by band straight into the encoder's scanlines.
Status EncodeCanvasJpeg(const CompositionCanvas& canvas, const JpegOutputSettings& settings,
                        AtomicFileWriter& writer);

}  // namespace quorvane
