#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// The first EXIF APP1 payload of JPEG bytes whose main directory can be read, "Exif\0\0"
// included, from the metadata segments before the scan; empty when there is none. A
// damaged block before a readable one is passed over, as viewers pass over it. The
// segments are walked as libjpeg reads them, so the editor, which reads the orientation
// from here, and the batch, which copies the block into its outputs, always agree with
// the decoder on which block that is. Never reads outside `jpeg`.
std::span<const uint8_t> FindJpegExifBlock(std::span<const uint8_t> jpeg);

// The most an APP1 payload holds, "Exif\0\0" included (a marker's 16-bit length counts itself).
inline constexpr size_t kMaxExifPayloadBytes = 65533;

// The APP1 payload for EXIF that other formats store as bare TIFF data (a HEIF Exif item
// past its offset field, a WebP EXIF chunk), with or without an "Exif\0\0" of its own;
// empty when it is too short to hold a TIFF header or too large for one payload.
std::vector<uint8_t> ExifPayloadFromTiff(std::span<const uint8_t> tiff);

}  // namespace quorvane
