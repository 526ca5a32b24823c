#include "batch/compose_run.h"

#include "batch/watermark_composition.h"
#include "canvas/composition_canvas.h"
#include "encode/bmp_encoder.h"
#include "encode/canvas_file.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"

namespace quorvane {

Status RunCompose(const ComposeOptions& options) {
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
    Status written = WriteCanvasFile(canvas, options.output, EncodeCanvasBmp);
    if (!written) return Fail("cannot write " + options.output + ": " + written.reason());
    return {};
}

}  // namespace quorvane
