#pragma once

#include <cstdint>

namespace quorvane {

// An anchor coordinate with this value means the drag has been pressed but not yet
// anchored by its first pointer move.
constexpr int32_t NoAnchor = -100;

// Whether a drag of the watermark is in progress.
enum class DragState : int32_t { Idle = 0, Dragging = 1 };

// Everything the editor remembers between events; all values start at 0 (Idle).
struct EditorState {
    int32_t watermarkObjectId = 0;  // current watermark object; 0 while there is none
    int32_t pictureObjectId = 0;    // current product-picture object; 0 while there is none
    DragState isDragging = DragState::Idle;
    int32_t dragAnchorX = 0;        // pointer at the first move of a drag, or NoAnchor
    int32_t dragAnchorY = 0;
    int32_t watermarkLeft = 0;      // watermark position at the press; base of a drag
    int32_t watermarkTop = 0;
    int32_t lastDragLeft = 0;       // position set by the latest drag step; base of a resize
    int32_t lastDragTop = 0;
};

}  // namespace quorvane
