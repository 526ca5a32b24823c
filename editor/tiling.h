#pragma once

#include <cstdint>

#include "editor/editor_context.h"

namespace quorvane {

// Whether `objectId` is the watermark or one of its tiles: a press on any of them
// takes the whole pattern.
bool IsWatermarkObject(const EditorState& state, int32_t objectId);

// Lays the pattern again from the watermark object as it now is: with tiling on, one
// more object of its picture, zoom, layer and transparency for every further place of
// the grid through it that shows on the photo; with tiling off, none.
void LayTiles(EditorContext& editor);

// The tile switch or the gap changed. Switching off leaves the single watermark where
// the pattern's origin was.
void OnTilingChanged(EditorContext& editor, bool tiled, int32_t gap);

}  // namespace quorvane
