#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// The first EXIF APP1 payload of JPEG bytes whose main directory can be read, "Exif\0\0"
// included, from the metadata segments before the scan; empty when there is none. A
// damaged block before a readable one is passed over, as viewers pass over it. The
// segments are walked as libjpeg reads them, so the editor, which reads the orientation
// from here, and the batch, which copies the block into its outputs, always agree with
// the decoder on which block that is. Never reads outside `jpeg`.
std::span<const uint8_t> FindJpegExifBlock(std::span<const uint8_t> jpeg);

}  // namespace quorvane
