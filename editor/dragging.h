#pragma once

#include <cstdint>

#include "canvas/canvas_events.h"
#include "editor/editor_context.h"

namespace quorvane {

// The four canvas events, as they drive a drag of the watermark.
void OnObjectPressed(EditorContext& editor, int32_t objectId);
void OnObjectReleased(EditorContext& editor, int32_t objectId, int32_t pressedObjectId);
void OnPointerLeftObject(EditorContext& editor, int32_t objectId, int32_t pressedObjectId);
void OnPointerMoved(EditorContext& editor, int32_t x, int32_t y, int32_t pressedObjectId);

// Hands the canvas's events to the handlers above.
class EditorCanvasEvents final : public CanvasEventSink {
public:
    explicit EditorCanvasEvents(EditorContext& editor) : editor_(editor) {}
    void ObjectPressed(int32_t objectId) override { OnObjectPressed(editor_, objectId); }
    void ObjectReleased(int32_t objectId, int32_t pressedObjectId) override {
        OnObjectReleased(editor_, objectId, pressedObjectId);
    }
    void PointerLeftObject(int32_t objectId, int32_t pressedObjectId) override {
        OnPointerLeftObject(editor_, objectId, pressedObjectId);
    }
    void PointerMoved(int32_t x, int32_t y, int32_t pressedObjectId) override {
        OnPointerMoved(editor_, x, y, pressedObjectId);
    }

private:
    EditorContext& editor_;
};

}  // namespace quorvane
