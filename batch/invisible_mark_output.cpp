/*
 * Renders the composed canvas's drawing area into one picture and hides the payload in its pixels.
 * It then sets that picture as the single object of a new canvas whose drawing area has the same
 * size.
 */
#include "batch/invisible_mark_output.h"

#include "batch/watermark_composition.h"
#include "canvas/object_template.h"
#include "hidden_mark/embed_mark.h"

namespace quorvane {

CompositionCanvas InvisiblyMarked(const CompositionCanvas& composed, const MarkPayload& payload) {
    const CanvasRect area = composed.drawingArea();
    std::shared_ptr<Picture> picture = Picture::Allocate(area.width, area.height);
    composed.RenderRegion(area, picture->data(), static_cast<ptrdiff_t>(picture->stride()), 0);
    EmbedInvisibleMark(*picture, payload);
    CompositionCanvas marked(kCanvasFaceColour);
    marked.SetWidth(CanvasOuterSide(area.width));
    marked.SetHeight(CanvasOuterSide(area.height));
    marked.CreateObject(ObjectTemplate(std::move(picture)), 0, 0, true);
    return marked;
}

}  // namespace quorvane
