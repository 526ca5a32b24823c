#include "batch/tile_layout.h"

namespace quorvane {
namespace {

// The first multiple of `step` from `origin` (shifted by `shift`) whose tile of `length`
// still reaches past 0: the grid's first column or row on the photo.
int64_t FirstOnPhoto(int64_t origin, int64_t shift, int64_t step, int64_t length) {
    const int64_t start = origin + shift;
    // Steps back (or forward) to the first start above -length.
    int64_t steps = (start + length - 1) / step;
    if (start + length - 1 < 0 && (start + length - 1) % step != 0) --steps;
    return start - steps * step;
}

}  // namespace

std::vector<TilePosition> TilePositions(int32_t photoWidth, int32_t photoHeight, int32_t markWidth,
                                        int32_t markHeight, int32_t gap, int32_t originX, int32_t originY) {
    const int64_t stepX = int64_t{markWidth} + gap, stepY = int64_t{markHeight} + gap;
    std::vector<TilePosition> tiles;
    const int64_t firstY = FirstOnPhoto(originY, 0, stepY, markHeight);
    for (int64_t y = firstY; y < photoHeight; y += stepY) {
        // Rows counted from the origin's row; odd ones, above it too, are shifted.
        const int64_t row = (y - originY) / stepY;
        const int64_t shift = (row % 2 != 0) ? stepX / 2 : 0;
        for (int64_t x = FirstOnPhoto(originX, shift, stepX, markWidth); x < photoWidth; x += stepX)
            tiles.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
    return tiles;
}

TilePosition PatternOriginOnPhoto(int32_t markWidth, int32_t markHeight, int32_t gap, int32_t originX,
                                  int32_t originY) {
    const int64_t stepX = int64_t{markWidth} + gap, repeatY = 2 * (int64_t{markHeight} + gap);
    return {static_cast<int32_t>((originX % stepX + stepX) % stepX),
            static_cast<int32_t>((originY % repeatY + repeatY) % repeatY)};
}

int64_t TileCountBound(int32_t photoWidth, int32_t photoHeight, int32_t markWidth, int32_t markHeight, int32_t gap) {
    const int64_t stepX = int64_t{markWidth} + gap, stepY = int64_t{markHeight} + gap;
    return (photoWidth / stepX + 2) * (photoHeight / stepY + 2);
}

}  // namespace quorvane
