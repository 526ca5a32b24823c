#pragma once

#include <cstdint>
#include <string>

#include "canvas/composition_canvas.h"
#include "picture/decode_result.h"
#include "encode/snapshot_file.h"

namespace quorvane {

// The light-grey dialog face the editor's canvas shows behind its pictures. A photo
// covers the whole drawing area, so it only shows through transparent photo pixels.
inline constexpr uint32_t kCanvasFaceColour = 0x00F0F0F0;

// Where and how the watermark lies over the photo, in the editor's terms.
struct WatermarkLayout {
    int32_t left = 0;
    int32_t top = 0;
    int32_t zoom = 1000;         // per mille of the watermark's own size
    int32_t transparency = 50;   // percent: 0 opaque, 100 invisible
};

// Reads and decodes a picture file; the file's bytes are gone again on return, so
// they never sit in memory beside the composition.
DecodeResult LoadPictureFile(const std::string& path);

// Builds the editor's composition: the photo on layer 1 at (0, 0) and the watermark on
// layer 2, on a canvas whose outer size is the photo's plus the two border pixels, so
// that the drawing area is exactly the photo. Both pictures must be non-null.
void ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                      const WatermarkLayout& layout);

// The editor's own file format: the canvas's BMP snapshot, streamed in bands.
std::string EncodeCanvasBmp(const CompositionCanvas& canvas, AtomicFileWriter& writer);

}  // namespace quorvane
