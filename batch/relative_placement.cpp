#include "batch/relative_placement.h"

#include <algorithm>
#include <cmath>

#include "batch/tile_layout.h"
#include "batch/watermark_placement.h"

namespace quorvane {
namespace {

struct AxisPlacement {
    int where;       // 0 start, 1 middle, 2 end: the order of Anchor's rows and columns
    double gap;      // pixels from the edge kept to, or off the middle (below 0 before it)
};

// The place along one axis of `length` pixels whose mark, flush with it, has its centre
// nearest to that of the mark from `start` to `start + size`.
AxisPlacement PlaceOnAxis(int64_t length, int64_t start, int64_t size) {
    // Twice the centres, to stay in whole numbers.
    const int64_t centre = 2 * start + size;
    const int64_t flush[3] = {size, length, 2 * length - size};
    int where = 0;
    for (int i = 1; i < 3; ++i)
        if (std::llabs(centre - flush[i]) < std::llabs(centre - flush[where])) where = i;
    if (where == 1) return {where, double(start - MiddleStart(length, size))};
    const int64_t gap = where == 0 ? start : length - (start + size);
    return {where, double(std::max<int64_t>(gap, 0))};
}

}  // namespace

RelativePlacement CarryPlacement(int32_t photoWidth, int32_t photoHeight, const CanvasRect& mark) {
    const double shorter = std::max(std::min(photoWidth, photoHeight), 1);
    const AxisPlacement across = PlaceOnAxis(photoWidth, mark.x, mark.width);
    const AxisPlacement down = PlaceOnAxis(photoHeight, mark.y, mark.height);
    RelativePlacement placement;
    placement.anchor = static_cast<Anchor>(down.where * 3 + across.where);
    (across.where == 1 ? placement.offsetXPercent : placement.marginXPercent) = across.gap * 100 / shorter;
    (down.where == 1 ? placement.offsetYPercent : placement.marginYPercent) = down.gap * 100 / shorter;
    placement.shortSideFraction = std::max(mark.width, mark.height) / shorter;
    return placement;
}

RelativePlacement CarryPattern(int32_t photoWidth, int32_t photoHeight, const CanvasRect& mark, int32_t gap) {
    const double shorter = std::max(std::min(photoWidth, photoHeight), 1);
    const TilePosition origin = PatternOriginOnPhoto(mark.width, mark.height, gap, mark.x, mark.y);
    RelativePlacement placement;
    placement.anchor = Anchor::TopLeft;
    placement.marginXPercent = origin.x * 100 / shorter;
    placement.marginYPercent = origin.y * 100 / shorter;
    placement.shortSideFraction = std::max(mark.width, mark.height) / shorter;
    return placement;
}

void ApplyPlacement(const RelativePlacement& placement, MarkDocument& options) {
    options.at.reset();
    options.anchor = placement.anchor;
    options.marginX = {0, placement.marginXPercent};
    options.marginY = {0, placement.marginYPercent};
    options.offsetX = {0, placement.offsetXPercent};
    options.offsetY = {0, placement.offsetYPercent};
    options.sizeMode = SizeMode::ShortSideFraction;
    options.fraction = placement.shortSideFraction;
    options.zoom = MarkDocument{}.zoom;  // the fraction alone gives the size now
}

}  // namespace quorvane
