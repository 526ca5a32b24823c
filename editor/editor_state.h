#pragma once

#include <cstdint>
#include <vector>

#include "batch/mark_document.h"

namespace quorvane {

// The gap between tiles, in pixels, that 间距 offers until a document gives one.
inline constexpr int32_t kDefaultTileGap = 40;

// Whether a drag of the watermark is in progress.
enum class DragState : int32_t { Idle = 0, Dragging = 1 };

// Whether 保存图片 is writing its file off the window's thread. The window answers
// meanwhile; a further save, load or export is refused until the file is written.
enum class SaveState : int32_t { Idle = 0, Saving = 1 };

// Everything the editor remembers between events; values start at 0 (Idle, off, empty),
// the mark's transparency where its slider starts and its size at the picture's own.
struct EditorState {
    int32_t watermarkObjectId = 0;  // current watermark object; 0 while there is none
    int32_t pictureObjectId = 0;    // current product-picture object; 0 while there is none
    DragState isDragging = DragState::Idle;
    SaveState saving = SaveState::Idle;
    int32_t dragAnchorX = 0;        // pointer at the press of a drag
    int32_t dragAnchorY = 0;
    // Where the watermark was at the press of a drag: each step adds the pointer's way to it.
    int32_t dragStartLeft = 0;
    int32_t dragStartTop = 0;
    // Where the watermark is: where the last drag step, resize or placement put it. A
    // loaded watermark goes here; a picture load without a mark to carry moves this place
    // back to the origin.
    int32_t watermarkLeft = 0;
    int32_t watermarkTop = 0;
    // The watermark's centre where a load or a drag last put it, the base of a resize.
    // Halves of a pixel are kept: resizing always starts from here, not from the last
    // size, so that moving the size slider to and fro never makes the watermark creep.
    double watermarkCentreX = 0;
    double watermarkCentreY = 0;
    // The mark the user is making: its picture or text, look, place relative to the photo
    // and export settings. Every control shows it and every change goes to it; the sliders
    // show its values as far as their ranges reach (a preset may ask for transparency 0 or
    // a size beyond the size slider's end), and the view and the export still follow it.
    // Without a photo its place and size wait for the next one.
    MarkDocument document;
    // What the document comes to on the photo shown, as the canvas needs it: the mark's
    // size in per mille and, with tiling on, the gap in pixels between tiles. The
    // watermark object is the pattern's origin, and every further tile is one more
    // object of the same picture, listed here.
    int32_t markZoom = 1000;
    int32_t tileGap = kDefaultTileGap;
    std::vector<int32_t> tileObjectIds;
};

}  // namespace quorvane
