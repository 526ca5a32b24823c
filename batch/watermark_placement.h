#pragma once

#include <cstdint>
#include <optional>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"
#include "result/result.h"

namespace quorvane {

// Fails when no photo could get a visible mark with these options and this watermark: a
// --zoom that makes it vanish or outgrow the picture limits, or a transparency at which
// none of its pixels shows. Checked once, before any folder is made.
Status CheckWatermarkCanShow(const BatchOptions& options, const Picture& watermark);

// Fails when the composed watermark leaves `photo` unmarked: it lies wholly outside, or
// only invisible pixels of it fall on the photo.
Status CheckWatermarkShows(const CanvasObject& watermark, const CanvasRect& photo);

// Works out the watermark's zoom and position over one photo from the options.
// Nothing when the watermark would come out empty (0 pixels on a side) or beyond the
// picture limits at that size: the photo would then be written without any mark.
std::optional<WatermarkLayout> PlaceWatermark(const BatchOptions& options, int32_t photoWidth, int32_t photoHeight,
                                              int32_t markWidth, int32_t markHeight);

}  // namespace quorvane
