#include "batch/compose_run.h"

#include "canvas/composition_canvas.h"

namespace quorvane {

std::string RunCompose(const ComposeOptions& options) {
    DecodeResult photo = LoadPictureFile(options.photo);
    if (!photo) return "cannot read the photo " + options.photo + ": " + photo.error;
    DecodeResult watermark = LoadPictureFile(options.watermark);
    if (!watermark) return "cannot read the watermark " + options.watermark + ": " + watermark.error;

    CompositionCanvas canvas(kCanvasFaceColour);
    ComposeWatermark(canvas, photo.picture, watermark.picture, options.layout);
    // The canvas holds the pictures now.
    photo.picture.reset();
    watermark.picture.reset();

    // Streamed in bands straight into the file: the image never exists whole in memory.
    std::string error = WriteCanvasFile(canvas, options.output, EncodeCanvasBmp);
    if (!error.empty()) return "cannot write " + options.output + ": " + error;
    return {};
}

}  // namespace quorvane
