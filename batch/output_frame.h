#pragma once

#include <cstdint>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"

namespace quorvane {

// The white a square output shows around the photo: shops show square thumbnails on
// white, so the padding disappears into the page.
inline constexpr uint32_t kSquarePaddingColour = 0x00FFFFFF;

// How a photo of some size becomes the output: shrunk to --max-side (never enlarged) and
// centred on a square for --square.
struct OutputFrame {
    double scale = 1;           // of the photo, and of the watermark with it
    int32_t photoWidth = 0;     // the photo's size once scaled
    int32_t photoHeight = 0;
    PhotoOnOutput output;       // the output around it

    bool resized() const { return scale != 1; }
    bool padded() const { return output.width != photoWidth || output.height != photoHeight; }
    CanvasRect photoArea() const { return {output.left, output.top, photoWidth, photoHeight}; }
};

OutputFrame FrameOutput(const BatchOptions& options, int32_t photoWidth, int32_t photoHeight);

// The layout worked out for the photo at its own size, for the photo scaled by `scale`:
// the mark shrinks with the photo and keeps its place on it. A zoom too small to keep a
// pixel stays at the least the canvas knows, and the empty mark is then refused.
WatermarkLayout ScaleLayout(const WatermarkLayout& layout, double scale);

}  // namespace quorvane
