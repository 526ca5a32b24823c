#pragma once

#include <cstdint>
#include <span>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"
#include "result/result.h"

namespace quorvane {

// Fails when no photo could get a visible mark with these options and this watermark: a
// --zoom that makes it vanish or outgrow the picture limits, a transparency at which
// none of its pixels shows, an --at point that leaves it beside every photo, corner
// margins of the shorter side or more, or a --max-side that shrinks a mark sized as a
// fraction below a pixel. Checked once, before any folder is made.
Status CheckWatermarkCanShow(const BatchOptions& options, const Picture& watermark);

// Fails when the composed watermark leaves `photo` unmarked: it lies wholly outside, or
// only invisible pixels of it fall on the photo.
Status CheckWatermarkShows(const CanvasObject& watermark, const CanvasRect& photo);

// The same for a watermark laid as several objects (tiles): it shows when any of them
// does; the first one's reason otherwise.
Status CheckWatermarkShows(const CompositionCanvas& canvas, std::span<const int32_t> marks, const CanvasRect& photo);

// Past this many tiles a photo's canvas takes long to draw, and the marks would be too
// small to read anyway.
inline constexpr int64_t kMaxTiles = 20000;

// Fails when a tiled layout would lay more than kMaxTiles tiles of the mark on the photo.
Status CheckTileCount(const WatermarkLayout& layout, int32_t photoWidth, int32_t photoHeight, int32_t markWidth,
                      int32_t markHeight);

// Where a mark `mark` long starts when centred on a side `room` long, before any offset.
inline int64_t MiddleStart(int64_t room, int64_t mark) { return (room - mark) / 2; }

// The one rule that lays the mark on a photo of this size (as shown, upright): its zoom,
// the place of the single mark or of the pattern's origin, and the gap between tiles, for
// the view, the export, previews and every batch output alike. Fails only when the
// watermark would come out empty (0 pixels on a side) or beyond the picture limits at
// that size, which would leave the photo without any mark.
Result<WatermarkLayout> LayWatermark(const MarkDocument& options, int32_t photoWidth, int32_t photoHeight,
                                     int32_t markWidth, int32_t markHeight);

// LayWatermark for a photo to be written: fails also when a single anchored watermark
// does not fit wholly on the photo at that size and margin, which would cut it at the
// edge. A point given with --at is taken as it is: the mark may hang over the edge there;
// a tiled pattern covers the photo wherever its origin lies.
Result<WatermarkLayout> PlaceWatermark(const MarkDocument& options, int32_t photoWidth, int32_t photoHeight,
                                       int32_t markWidth, int32_t markHeight);

}  // namespace quorvane
