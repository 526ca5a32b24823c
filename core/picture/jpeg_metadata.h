#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "result/result.h"

namespace quorvane {

// What a JPEG output keeps of a JPEG input, read from its header alone.
struct JpegMetadata {
    int quality = 0;               // estimated from the quantisation tables; 0 when none were read
    int lumaSamplingH = 2;         // the luma sampling factors, which say how the colour was subsampled
    int lumaSamplingV = 2;
    std::vector<uint8_t> exif;     // the EXIF APP1 payload FindJpegExifBlock finds; empty when none
    std::vector<uint8_t> iccProfile;  // an RGB ICC profile (FindJpegIccProfile); empty when none (or not RGB)
};

// Reads the header of JPEG bytes (no pixels are decoded). EXIF is at most one marker's
// payload (64 KB) and the profile at most kMaxIccProfileBytes. An ICC profile is kept only
// when it describes RGB data: a grey or CMYK input's profile would misdescribe the
// RGB pixels that the output stores. Fails with libjpeg's message when the header
// cannot be read.
Result<JpegMetadata> ReadJpegMetadata(std::span<const uint8_t> bytes);

}  // namespace quorvane
