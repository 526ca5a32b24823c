#pragma once

#include <cstdint>

#include "batch/batch_options.h"
#include "canvas/canvas_geometry.h"

namespace quorvane {

// Where a watermark lies on one photo, in terms that carry over to photos of any size
// and shape: the edges it keeps to, its gaps from them and its size, all measured by the
// photo's shorter side, so a mark placed on a landscape photo lands at the same corner,
// at the same look, on a portrait one.
struct RelativePlacement {
    Anchor anchor = Anchor::BottomRight;
    double marginXPercent = 0;     // gap from the anchored left or right edge; 0 when centred across
    double marginYPercent = 0;     // gap from the anchored top or bottom edge; 0 when centred down
    double offsetXPercent = 0;     // when centred across, how far right of the middle
    double offsetYPercent = 0;     // when centred down, how far below the middle
    double shortSideFraction = 0;  // the mark's longer side over the photo's shorter side
};

// The placement of `mark` (in the photo's pixels) on a photo of this size. Along each
// axis the mark keeps to the start, the middle or the end, whichever it is nearest to
// when flush with it; a mark hanging over an edge it keeps to is taken as flush with it,
// and one off the middle keeps how far off it is.
RelativePlacement CarryPlacement(int32_t photoWidth, int32_t photoHeight, const CanvasRect& mark);

// The placement of a pattern of `mark` repeated `gap` pixels apart (TilePositions) on a
// photo of this size: kept to the top-left corner from the pattern's origin nearest it
// (PatternOriginOnPhoto), so the same tiles land on this photo however far the mark
// shown hangs over an edge, and carried to other photos as a single mark is.
RelativePlacement CarryPattern(int32_t photoWidth, int32_t photoHeight, const CanvasRect& mark, int32_t gap);

// Makes `options` place the mark so: the anchor, margins and offsets in percent, the size as a
// fraction of the shorter side, and no --at point.
void ApplyPlacement(const RelativePlacement& placement, MarkDocument& options);

}  // namespace quorvane
