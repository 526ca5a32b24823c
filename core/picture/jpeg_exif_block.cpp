#include "picture/jpeg_exif_block.h"

#include "picture/exif_tiff.h"
#include "picture/jpeg_segments.h"

namespace quorvane {

std::span<const uint8_t> FindJpegExifBlock(std::span<const uint8_t> jpeg) {
    JpegSegments segments(jpeg);
    uint8_t marker;
    std::span<const uint8_t> payload;
    while (segments.Next(marker, payload)) {
        if (marker == kJpegApp1 && IsReadableExif(payload)) return payload;
    }
    return {};
}

}  // namespace quorvane
