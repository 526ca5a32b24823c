#include "batch/watermark_composition.h"

#include "canvas/object_template.h"

namespace quorvane {

int32_t ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                      const WatermarkLayout& layout) {
    canvas.SetWidth(CanvasOuterSide(photo->width()));
    canvas.SetHeight(CanvasOuterSide(photo->height()));

    ObjectTemplate source(photo);
    source.SetLayer(1);
    canvas.CreateObject(source, 0, 0, true);

    source.SetPicture(watermark);
    source.SetLayer(2);
    source.SetZoom(layout.zoom);
    source.SetTransparency(layout.transparency);
    return canvas.CreateObject(source, layout.left, layout.top, true);
}

}  // namespace quorvane
