#pragma once

#include <cstdint>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"
#include "editor/editor_context.h"

namespace quorvane {

// The mark as the user sees it over the photo, in the export's terms: where it lies (or
// where the first one will appear), at the size slider's zoom and the transparency
// slider's transparency, tiled as the pattern is.
WatermarkLayout MarkLayout(const EditorContext& editor);

// The window's settings as a preset keeps them: the export settings, the mark's file or
// text, its
// transparency, angle and tiling, and, while a photo and a mark are shown, the mark's size and place
// relative to the photo, so that they carry over to photos of other sizes.
BatchOptions WindowSettings(const EditorContext& editor);

// Moves the transparency slider and the mark with it.
void SetMarkTransparency(EditorContext& editor, int32_t transparency);

// Turns, sizes, places and tiles the mark over the photo shown as `settings` do it on any
// photo. False when there is no photo yet to place it on.
bool PlaceMarkOnPhoto(EditorContext& editor, const BatchOptions& settings);

}  // namespace quorvane
