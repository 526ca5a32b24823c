#pragma once

#include <cstdint>
#include <optional>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"

namespace quorvane {

// Works out the watermark's zoom and position over one photo from the options.
// Nothing when the watermark would come out empty (0 pixels on a side) or beyond the
// picture limits at that size: the photo would then be written without any mark.
std::optional<WatermarkLayout> PlaceWatermark(const BatchOptions& options, int32_t photoWidth, int32_t photoHeight,
                                              int32_t markWidth, int32_t markHeight);

}  // namespace quorvane
