/*
 * Finds a JPEG's EXIF block by walking its metadata segments with JpegSegments, and turns bare
 * TIFF EXIF from other formats into the same APP1 payload shape, with its "Exif\0\0" header first.
 */
#include "picture/jpeg_exif_block.h"

#include <algorithm>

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

std::vector<uint8_t> ExifPayloadFromTiff(std::span<const uint8_t> tiff) {
    static constexpr uint8_t kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    // A header already present is cut off first, so it is not written twice.
    if (tiff.size() >= 6 && std::equal(kHeader, kHeader + 6, tiff.begin())) tiff = tiff.subspan(6);
    // Eight bytes is a TIFF header; 65527 TIFF bytes plus the 6-byte header make 65533 and fit,
    // while 65528 do not.
    if (tiff.size() < 8 || tiff.size() + 6 > kMaxExifPayloadBytes) return {};
    std::vector<uint8_t> payload(kHeader, kHeader + 6);
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return payload;
}

}  // namespace quorvane
