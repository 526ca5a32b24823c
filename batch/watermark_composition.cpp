#include "batch/watermark_composition.h"

#include <algorithm>
#include <climits>

#include "canvas/object_template.h"

namespace quorvane {

int32_t ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo, const SharedPicture& watermark,
                         const WatermarkLayout& layout, std::optional<PhotoOnOutput> output) {
    const PhotoOnOutput on = output.value_or(PhotoOnOutput{photo->width(), photo->height(), 0, 0});
    canvas.SetWidth(CanvasOuterSide(on.width));
    canvas.SetHeight(CanvasOuterSide(on.height));

    ObjectTemplate source(photo);
    source.SetLayer(1);
    canvas.CreateObject(source, on.left, on.top, true);

    source.SetPicture(watermark);
    source.SetLayer(2);
    source.SetZoom(layout.zoom);
    source.SetTransparency(layout.transparency);
    // A mark placed far outside the photo (--at) stays outside rather than wrapping round.
    auto onOutput = [](int32_t offset, int32_t position) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{offset} + position, INT32_MIN, INT32_MAX));
    };
    return canvas.CreateObject(source, onOutput(on.left, layout.left), onOutput(on.top, layout.top), true);
}

}  // namespace quorvane
