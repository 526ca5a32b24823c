#include "batch/watermark_composition.h"

#include "canvas/object_template.h"

namespace quorvane {

void ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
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
    canvas.CreateObject(source, layout.left, layout.top, true);
}

}  // namespace quorvane
