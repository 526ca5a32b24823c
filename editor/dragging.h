#pragma once

#include <cstdint>

#include "canvas/canvas_events.h"
#include "editor/editor_context.h"

namespace quorvane {

// The canvas events that drive a drag of the watermark: a press on it starts the drag,
// every move while the button is held carries it, the release ends it.
void OnObjectPressed(EditorContext& editor, int32_t objectId, int32_t x, int32_t y);
void OnObjectReleased(EditorContext& editor, int32_t objectId, int32_t pressedObjectId);
void OnPointerMoved(EditorContext& editor, int32_t x, int32_t y, int32_t pressedObjectId);

// Hands the canvas's events to the handlers above.
class EditorCanvasEvents final : public CanvasEventSink {
public:
    explicit EditorCanvasEvents(EditorContext& editor) : editor_(editor) {}
    void ObjectPressed(int32_t objectId, int32_t x, int32_t y) override { OnObjectPressed(editor_, objectId, x, y); }
    void ObjectReleased(int32_t objectId, int32_t pressedObjectId) override {
        OnObjectReleased(editor_, objectId, pressedObjectId);
    }
    // The pointer leaving the watermark ends nothing: a drag follows the pointer
    // wherever it goes until the button is let go.
    void PointerLeftObject(int32_t, int32_t) override {}
    void PointerMoved(int32_t x, int32_t y, int32_t pressedObjectId) override {
        OnPointerMoved(editor_, x, y, pressedObjectId);
    }

private:
    EditorContext& editor_;
};

}  // namespace quorvane
