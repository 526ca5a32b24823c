#include "batch/watermark_composition.h"

#include "canvas/object_template.h"
#include "picture/decode_picture.h"
#include "picture/picture_limits.h"
#include "storage/file_io.h"

namespace quorvane {

DecodeResult LoadPictureFile(const std::string& path) {
    FileReadResult file = ReadWholeFile(path, kMaxPictureFileBytes);
    if (!file) return DecodeResult::Fail(file.error);
    return DecodePicture(file.bytes.bytes());
}

void ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                      const WatermarkLayout& layout) {
    // The border lies inside the outer size, so the outer size is the photo plus 2.
    canvas.SetWidth(photo->width() + 2);
    canvas.SetHeight(photo->height() + 2);

    ObjectTemplate source(photo);
    source.SetLayer(1);
    canvas.CreateObject(source, 0, 0, true);

    source.SetPicture(watermark);
    source.SetLayer(2);
    source.SetZoom(layout.zoom);
    source.SetTransparency(layout.transparency);
    canvas.CreateObject(source, layout.left, layout.top, true);
}

std::string EncodeCanvasBmp(const CompositionCanvas& canvas, AtomicFileWriter& writer) {
    CanvasRect area = canvas.drawingArea();
    return canvas.StreamSnapshot(area.x, area.y, area.width, area.height,
                                 [&](std::span<const uint8_t> bytes) { return writer.Write(bytes); });
}

}  // namespace quorvane
