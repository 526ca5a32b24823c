/*
 * Works out the scaled photo size and the output rectangle for a frame, and scales a watermark
 * layout by the same factor. Every length is rounded to the nearest pixel.
 */
#include "batch/output_frame.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

int32_t Scaled(int32_t length, double scale) {
    return static_cast<int32_t>(std::lround(length * scale));
}

}  // namespace

OutputFrame FrameOutput(const BatchOptions& options, int32_t photoWidth, int32_t photoHeight) {
    OutputFrame frame;
    const int32_t longer = std::max(photoWidth, photoHeight);
    // Only shrinks: scale stays 1 when no max side is set or the photo already fits. Example: 3000
    // x 2000 with max side 1500 gives scale 0.5 and a 1500 x 1000 photo.
    if (options.maxSide > 0 && longer > options.maxSide) frame.scale = double(options.maxSide) / longer;
    // Floored at 1 so a thin photo cannot vanish: 4000 x 3 at max side 400 scales the height to
    // 0.3, which rounds to 0 and becomes 1.
    frame.photoWidth = std::max(Scaled(photoWidth, frame.scale), 1);
    frame.photoHeight = std::max(Scaled(photoHeight, frame.scale), 1);
    frame.output = {frame.photoWidth, frame.photoHeight, 0, 0};
    if (options.square) {
        const int32_t side = std::max(frame.photoWidth, frame.photoHeight);
        // Example: 1500 x 1000 gives a 1500 square with the photo 250 down. Integer division puts
        // an odd leftover pixel below or to the right.
        frame.output = {side, side, (side - frame.photoWidth) / 2, (side - frame.photoHeight) / 2};
    }
    return frame;
}

WatermarkLayout ScaleLayout(const WatermarkLayout& layout, double scale) {
    WatermarkLayout scaled = layout;
    scaled.left = Scaled(layout.left, scale);
    scaled.top = Scaled(layout.top, scale);
    // Only zoom is floored at 1; a gap may round to 0.
    scaled.zoom = std::max(Scaled(layout.zoom, scale), 1);
    scaled.gap = Scaled(layout.gap, scale);
    return scaled;
}

}  // namespace quorvane
