#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// The first EXIF APP1 payload of JPEG bytes, "Exif\0\0" included, from the metadata
// segments before the scan; empty when there is none. The segments are walked as
// libjpeg reads them (stray bytes between segments and lone markers are passed over),
// so the editor, which reads the orientation from here, and the batch, which copies
// the block into its outputs, always agree with the decoder on which block that is.
// Never reads outside `jpeg`.
std::span<const uint8_t> FindJpegExifBlock(std::span<const uint8_t> jpeg);

}  // namespace quorvane
