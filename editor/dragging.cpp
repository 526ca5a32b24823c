#include "editor/dragging.h"

#include "editor/mark_settings.h"
#include "editor/sizing.h"
#include "editor/tiling.h"

namespace quorvane {

void OnObjectPressed(EditorContext& editor, int32_t objectId, int32_t x, int32_t y) {
    EditorState& state = editor.state;
    // The canvas reports 0 for a press where nothing is hit; that must not count as a
    // press on a watermark that does not exist yet. Any tile takes the whole pattern.
    if (!IsWatermarkObject(state, objectId)) return;
    // Anchored at the press itself, so that the very first move already carries the
    // watermark, however far a quick hand takes the pointer.
    state.dragAnchorX = x;
    state.dragAnchorY = y;
    state.dragStartLeft = editor.canvas.GetObjectLeft(state.watermarkObjectId);
    state.dragStartTop = editor.canvas.GetObjectTop(state.watermarkObjectId);
    state.isDragging = DragState::Dragging;
}

void OnObjectReleased(EditorContext& editor, int32_t, int32_t) {
    // Every drag step replaces the watermark object, so the release rarely lands on the
    // object that was pressed; releasing the button ends the drag wherever it happens.
    editor.state.isDragging = DragState::Idle;
}

void OnPointerMoved(EditorContext& editor, int32_t x, int32_t y, int32_t pressedObjectId) {
    EditorState& state = editor.state;
    if (state.isDragging != DragState::Dragging) return;
    // The canvas reports pressed object 0 only while the left button is up: the button
    // was let go where no release reached us.
    if (pressedObjectId == 0) {
        state.isDragging = DragState::Idle;
        return;
    }
    const int32_t dx = x - state.dragAnchorX;
    const int32_t dy = y - state.dragAnchorY;
    RecreateWatermark(editor, state.dragStartLeft + dx, state.dragStartTop + dy);
    editor.controls.ProcessPendingMessages();
    editor.canvas.SetObjectZoom(state.watermarkObjectId, state.markZoom, state.markZoom);
    LayTiles(editor);
    editor.controls.ProcessPendingMessages();
    // Whatever steps ran while messages were processed, the current watermark is the
    // one a resize must keep in place.
    RememberWatermarkCentre(editor);
    RecordMarkPlace(editor);
}

}  // namespace quorvane
