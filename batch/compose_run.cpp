#include "batch/compose_run.h"

#include "batch/output_guard.h"

#include "batch/watermark_composition.h"
#include "canvas/composition_canvas.h"
#include "encode/bmp_encoder.h"
#include "encode/canvas_file.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"

namespace quorvane {

Status RunCompose(const ComposeOptions& options) {
    // Checked first, so that a refused OUT costs no decoding, and again at the rename.
    const std::string inputs[] = {options.photo, options.watermark};
    OutputGuard guard(options.overwrite, false, inputs);
    if (Status free = guard.MayCommit(options.output); !free) return Fail("will not write " + options.output + ": " + free.reason());
    Result<SharedPicture> photo = ReadPictureFile(options.photo, DecodePicture);
    if (!photo) return Fail("cannot read the photo " + options.photo + ": " + photo.reason());
    Result<SharedPicture> watermark = ReadPictureFile(options.watermark, DecodePicture);
    if (!watermark) return Fail("cannot read the watermark " + options.watermark + ": " + watermark.reason());

    CompositionCanvas canvas(kCanvasFaceColour);
    ComposeWatermark(canvas, photo.value(), watermark.value(), options.layout);
    // The canvas holds the pictures now.
    photo.value().reset();
    watermark.value().reset();

    // Streamed in bands straight into the file: the image never exists whole in memory.
    Status written = WriteCanvasFile(canvas, options.output, EncodeCanvasBmp, &guard);
    if (!written) return Fail("cannot write " + options.output + ": " + written.reason());
    return {};
}

}  // namespace quorvane
