#include "batch/watermark_placement.h"

#include <algorithm>
#include <cmath>

#include "canvas/zoomed_picture_cache.h"
#include "picture/picture_limits.h"

namespace quorvane {
namespace {

// The zoom in per mille that brings `side` to `target` pixels, to the nearest per mille.
int32_t ZoomFor(double target, int32_t side) {
    double zoom = std::round(target * 1000.0 / side);
    return static_cast<int32_t>(std::clamp(zoom, 1.0, 1e9));
}

int32_t AnchoredStart(int32_t room, int32_t mark, int32_t margin, int where) {
    // where: 0 start, 1 middle, 2 end of the side.
    if (where == 0) return margin;
    if (where == 1) return static_cast<int32_t>((int64_t{room} - mark) / 2);
    return static_cast<int32_t>(int64_t{room} - mark - margin);
}

}  // namespace

std::optional<WatermarkLayout> PlaceWatermark(const BatchOptions& options, int32_t photoWidth, int32_t photoHeight,
                                              int32_t markWidth, int32_t markHeight) {
    if (markWidth <= 0 || markHeight <= 0) return std::nullopt;
    WatermarkLayout layout;
    layout.transparency = options.transparency;
    switch (options.sizeMode) {
        case SizeMode::PerMille:
            layout.zoom = options.zoom;
            break;
        case SizeMode::WidthFraction:
            layout.zoom = ZoomFor(options.fraction * photoWidth, markWidth);
            break;
        case SizeMode::ShortSideFraction:
            layout.zoom = ZoomFor(options.fraction * std::min(photoWidth, photoHeight), std::max(markWidth, markHeight));
            break;
    }
    const int32_t width = ZoomedSide(markWidth, layout.zoom);
    const int32_t height = ZoomedSide(markHeight, layout.zoom);
    if (width <= 0 || height <= 0 || !CheckPictureSize(width, height)) return std::nullopt;

    if (options.at) {
        layout.left = options.at->first;
        layout.top = options.at->second;
        return layout;
    }
    const int anchor = static_cast<int>(options.anchor);  // rows of three, top to bottom
    layout.left = AnchoredStart(photoWidth, width, options.margin, anchor % 3);
    layout.top = AnchoredStart(photoHeight, height, options.margin, anchor / 3);
    return layout;
}

}  // namespace quorvane
