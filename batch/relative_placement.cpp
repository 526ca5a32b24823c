#include "batch/relative_placement.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

struct AxisPlacement {
    int where;       // 0 start, 1 middle, 2 end: the order of Anchor's rows and columns
    double gap;      // pixels from the edge kept to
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
    const int64_t gap = where == 0 ? start : where == 2 ? length - (start + size) : 0;
    return {where, double(std::max<int64_t>(gap, 0))};
}

}  // namespace

RelativePlacement CarryPlacement(int32_t photoWidth, int32_t photoHeight, const CanvasRect& mark) {
    const double shorter = std::max(std::min(photoWidth, photoHeight), 1);
    const AxisPlacement across = PlaceOnAxis(photoWidth, mark.x, mark.width);
    const AxisPlacement down = PlaceOnAxis(photoHeight, mark.y, mark.height);
    RelativePlacement placement;
    placement.anchor = static_cast<Anchor>(down.where * 3 + across.where);
    placement.marginXPercent = across.gap * 100 / shorter;
    placement.marginYPercent = down.gap * 100 / shorter;
    placement.shortSideFraction = std::max(mark.width, mark.height) / shorter;
    return placement;
}

void ApplyPlacement(const RelativePlacement& placement, BatchOptions& options) {
    options.at.reset();
    options.anchor = placement.anchor;
    options.marginX = {0, placement.marginXPercent};
    options.marginY = {0, placement.marginYPercent};
    options.sizeMode = SizeMode::ShortSideFraction;
    options.fraction = placement.shortSideFraction;
}

}  // namespace quorvane
