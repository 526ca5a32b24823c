/*
 * Turns one upright photo into a laid-out output on a canvas. ComposeOutput places the mark
 * against the photo's full size and refuses too many tiles. It then frames the photo, scales the
 * layout by the frame's scale and resamples the given picture to the framed size. Last, it hands
 * everything to ComposeWatermark, whose returned object ids become `marks`.
 */
#include "batch/output_composition.h"

#include <utility>

#include "batch/watermark_composition.h"
#include "batch/watermark_placement.h"
#include "canvas/resample.h"

namespace quorvane {

uint32_t OutputBackground(const BatchOptions& options) {
    return options.square ? kSquarePaddingColour : kCanvasFaceColour;
}

Result<ComposedOutput> ComposeOutput(CompositionCanvas& canvas, SharedPicture photo, int32_t fullWidth,
                                     int32_t fullHeight, const BatchOptions& options, const SharedPicture& watermark) {
    // Without a watermark (an invisible mark alone) the photo is only framed.
    Result<WatermarkLayout> layout =
        watermark ? PlaceWatermark(options, fullWidth, fullHeight, watermark->width(), watermark->height())
                  : Result<WatermarkLayout>(WatermarkLayout{});
    if (!layout) return Fail(layout.reason());
    // The tile count is checked at full size, before any scaling, so a preview refuses exactly
    // what a run would refuse.
    if (watermark)
        if (Status tiles =
                CheckTileCount(layout.value(), fullWidth, fullHeight, watermark->width(), watermark->height());
            !tiles)
            return Fail(tiles.reason());
    ComposedOutput composed{FrameOutput(options, fullWidth, fullHeight), {}};
    const OutputFrame& frame = composed.frame;
    // Example: a 4000 x 3000 photo with max side 1000 gets scale 0.25, so a mark at left 400 with
    // zoom 200 moves to left 100 with zoom 50.
    if (frame.resized()) layout = ScaleLayout(layout.value(), frame.scale);
    // Resampling happens only on a size mismatch. A reduced preview decode may come out either
    // larger or smaller than the frame.
    if (photo->width() != frame.photoWidth || photo->height() != frame.photoHeight)
        photo = ResamplePicture(*photo, frame.photoWidth, frame.photoHeight);
    composed.marks = ComposeWatermark(canvas, std::move(photo), watermark, layout.value(), frame.output);
    return composed;
}

}  // namespace quorvane
