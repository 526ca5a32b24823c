#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
    bool tiled = false;          // repeated over the whole photo from left/top (TilePositions)
    int32_t gap = 0;             // pixels between tiles
};

// Where the photo lies on an output that is larger than the photo (a square around it);
// the canvas's background shows around the photo.
struct PhotoOnOutput {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
};

// Builds the editor's composition: the photo on layer 1 and the watermark (if any) on layer 2,
// placed relative to the photo, on a canvas whose outer size is the output's plus the
// two border pixels, so that the drawing area is exactly the output; without
// `output`, exactly the photo. A tiled layout lays one object for each tile that reaches
// the photo, all showing the one zoomed picture, so the blend touches only the pixels
// tiles cover. Both pictures must be non-null. Returns the watermark's object ids, the
// tile at left/top (or the nearest one on the photo) first; none when no tile reaches
// the photo or the mark comes out empty.
std::vector<int32_t> ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                         const WatermarkLayout& layout, std::optional<PhotoOnOutput> output = std::nullopt);

}  // namespace quorvane
