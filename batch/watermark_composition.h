#pragma once

#include <cstdint>

#include "canvas/composition_canvas.h"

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

// Builds the editor's composition: the photo on layer 1 at (0, 0) and the watermark on
// layer 2, on a canvas whose outer size is the photo's plus the two border pixels, so
// that the drawing area is exactly the photo. Both pictures must be non-null. Returns
// the watermark's object id.
int32_t ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                      const WatermarkLayout& layout);

}  // namespace quorvane
