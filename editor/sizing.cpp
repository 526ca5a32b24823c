#include "editor/sizing.h"

#include <algorithm>

#include "canvas/zoomed_picture_cache.h"
#include "editor/mark_settings.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {

void RecreateWatermark(EditorContext& editor, int32_t left, int32_t top) {
    EditorState& state = editor.state;
    editor.canvas.RemoveObject(state.watermarkObjectId);
    // The template may hold the product picture and its zoom; the watermark never comes from them.
    editor.objectTemplate.SetPicture(ShownWatermarkPicture(editor));
    editor.objectTemplate.SetZoom(state.markZoom);
    state.watermarkLeft = left;
    state.watermarkTop = top;
    state.watermarkObjectId = editor.canvas.CreateObject(editor.objectTemplate, left, top, true);
    editor.canvas.SetObjectTransparency(state.watermarkObjectId, state.document.transparency);
    editor.canvas.SetObjectLayer(state.watermarkObjectId, 2);
}

void FitCanvasToPicture(EditorContext& editor) {
    const int32_t pictureId = editor.state.pictureObjectId;
    const int32_t pictureWidth = editor.canvas.GetObjectWidth(pictureId);
    const int32_t pictureHeight = editor.canvas.GetObjectHeight(pictureId);
    // The drawing area is exactly the picture, so the saved file is too; without a
    // picture the canvas stays 0 x 0 rather than showing a bare border.
    const bool noPicture = pictureWidth <= 0 || pictureHeight <= 0;
    editor.canvas.SetWidth(noPicture ? 0 : CanvasOuterSide(pictureWidth));
    editor.canvas.SetHeight(noPicture ? 0 : CanvasOuterSide(pictureHeight));

    FitScrollBarToView(editor);
    editor.canvas.SetObjectLayer(pictureId, 1);
}

void FitScrollBarToView(EditorContext& editor) {
    const int32_t pictureWidth = std::max(editor.canvas.GetObjectWidth(editor.state.pictureObjectId), 0);
    const int32_t viewWidth = editor.controls.ViewWidth();
    const bool scrolls = pictureWidth > viewWidth;
    editor.controls.SetScrollBarEnabled(scrolls);
    // Each position beyond the minimum hides one more column on the left, so the last
    // position shows the picture's last column at the view's right. A picture that fits
    // must not stay scrolled out of reach: the bar shrinks to its minimum, and its
    // position with it.
    editor.controls.SetScrollBarMaximum(scrolls ? kScrollBarMinimum + pictureWidth - viewWidth : kScrollBarMinimum);
}

void OnViewWidthChanged(EditorContext& editor) {
    if (editor.state.pictureObjectId != 0) FitScrollBarToView(editor);
}

void SetMarkTransparency(EditorContext& editor, int32_t transparency) {
    editor.state.document.transparency = transparency;
    editor.controls.SetOpacitySliderPosition(transparency);
    editor.canvas.SetObjectTransparency(editor.state.watermarkObjectId, transparency);
    for (int32_t tile : editor.state.tileObjectIds) editor.canvas.SetObjectTransparency(tile, transparency);
}

void OnOpacityChanged(EditorContext& editor) { SetMarkTransparency(editor, editor.controls.OpacitySliderPosition()); }

void RememberWatermarkCentre(EditorContext& editor) {
    const int32_t id = editor.state.watermarkObjectId;
    editor.state.watermarkCentreX = editor.canvas.GetObjectLeft(id) + editor.canvas.GetObjectWidth(id) / 2.0;
    editor.state.watermarkCentreY = editor.canvas.GetObjectTop(id) + editor.canvas.GetObjectHeight(id) / 2.0;
}

void RemakeWatermarkAboutCentre(EditorContext& editor) {
    EditorState& state = editor.state;
    const int32_t size = state.markZoom;
    // A side that rounds to nothing leaves an invisible mark, whose place does not matter.
    const SharedPicture& picture = ShownWatermarkPicture(editor);
    const int32_t width = picture ? std::max(0, ZoomedSide(picture->width(), size)) : 0;
    const int32_t height = picture ? std::max(0, ZoomedSide(picture->height(), size)) : 0;
    state.watermarkLeft = static_cast<int32_t>(state.watermarkCentreX - width / 2.0);
    state.watermarkTop = static_cast<int32_t>(state.watermarkCentreY - height / 2.0);
    RecreateWatermark(editor, state.watermarkLeft, state.watermarkTop);
    LayTiles(editor);
}

void OnSizeChanged(EditorContext& editor) {
    EditorState& state = editor.state;
    state.markZoom = editor.controls.SizeSliderPosition();
    // Without a photo the size is the slider's own; on one it is recorded relative to it.
    if (editor.canvas.FindObject(state.pictureObjectId) == nullptr) {
        state.document.sizeMode = SizeMode::PerMille;
        state.document.zoom = state.markZoom;
        state.document.fraction = 0;
    }
    if (editor.canvas.FindObject(state.watermarkObjectId) == nullptr) {
        // The first watermark is made where a loaded one would go.
        RecreateWatermark(editor, state.watermarkLeft, state.watermarkTop);
        RememberWatermarkCentre(editor);
        LayTiles(editor);
    } else {
        // Zoomed about its centre: the watermark stays where the user put it.
        RemakeWatermarkAboutCentre(editor);
    }
    RecordMarkPlace(editor);
    FitCanvasToPicture(editor);
}

void OnScrollChanged(EditorContext& editor) {
    editor.canvas.SetLeft(kCanvasHomeLeft - (editor.controls.ScrollBarPosition() - kScrollBarMinimum));
}

}  // namespace quorvane
