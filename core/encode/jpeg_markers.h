#pragma once

#include <cstdint>
#include <span>

#include "picture/jpeg_error.h"

namespace quorvane {

// The metadata a JPEG output carries: the EXIF block and the colour profile.
struct JpegMetadataMarkers {
    std::span<const uint8_t> exif;        // APP1 payload with "Exif\0\0", written as is; may be empty
    std::span<const uint8_t> iccProfile;  // may be empty
};

// Call before jpeg_start_compress or jpeg_write_coefficients: EXIF readers expect their
// APP1 block first after the start of image, so no JFIF block goes before it.
void PrepareForMetadataMarkers(jpeg_compress_struct& info, const JpegMetadataMarkers& markers);

// The whole-picture encoder and the block-preserving rewrite write their metadata alike.
// Call right after jpeg_start_compress or jpeg_write_coefficients, inside the same kind
// of step. An EXIF block too long for one marker is left out.
void WriteMetadataMarkers(jpeg_compress_struct& info, const JpegMetadataMarkers& markers);

}  // namespace quorvane
