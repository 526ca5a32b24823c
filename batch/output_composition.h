#pragma once

#include <cstdint>
#include <vector>

#include "batch/batch_options.h"
#include "batch/output_frame.h"
#include "canvas/composition_canvas.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// An output laid out on its canvas, ready to be encoded or shown.
struct ComposedOutput {
    OutputFrame frame;
    std::vector<int32_t> marks;  // the watermark's object ids: one, or one for each tile
};

// What the canvas shows around and behind the photo for these options.
uint32_t OutputBackground(const BatchOptions& options);

// Lays out the output of an upright photo of fullWidth x fullHeight pixels on `canvas`
// (made with OutputBackground): the watermark is placed on the photo at its full size,
// as the options say, then the photo is framed (shrunk, squared) and the mark scaled
// with it. `photo` is that photo at any size, the full decode or a reduced one for a
// preview, and is resampled to the size the frame gives it. Fails as PlaceWatermark does,
// and when a tiled mark would take too many tiles (CheckTileCount). Without a watermark
// (an invisible mark alone) the photo is framed with nothing over it, and `marks` is empty.
Result<ComposedOutput> ComposeOutput(CompositionCanvas& canvas, SharedPicture photo, int32_t fullWidth,
                                     int32_t fullHeight, const BatchOptions& options, const SharedPicture& watermark);

}  // namespace quorvane
