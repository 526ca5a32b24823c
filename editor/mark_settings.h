#pragma once

#include <cstdint>
#include <functional>

#include "batch/batch_options.h"
#include "batch/watermark_composition.h"
#include "editor/editor_context.h"

namespace quorvane {

// The mark as the user sees it over the photo, in the export's terms: where it lies (or
// where the first one will appear), at its size and transparency, tiled as the pattern is.
WatermarkLayout MarkLayout(const EditorContext& editor);

// The window's settings as a preset keeps them: the export settings, the mark's file or
// text, its transparency, angle and tiling, and, while a photo and a mark are shown, the
// mark's size, place and tile gap relative to the photo, so that they carry over to
// photos of other sizes.
BatchOptions WindowSettings(const EditorContext& editor);

// Makes the mark what `settings` say: turned, with its transparency and tiling, then
// sized and placed on the photo shown by the rule that lays it on every photo
// (LayWatermark). The sliders show the size and transparency as far as they reach. False
// when there is no photo yet to place it on: the mark then keeps its size and centre.
bool PlaceMarkOnPhoto(EditorContext& editor, const BatchOptions& settings);

// Draws a text mark's picture, or says why it cannot in the window's language.
using TextMarkDrawer = std::function<Result<SharedPicture>(const TextMarkStyle&)>;

// Makes the mark what a preset or the last settings say, whatever was shown before: its
// file (loaded) or text (drawn again when it differs), then, once that is in, its look
// and place (PlaceMarkOnPhoto). Without a photo the size and place wait for the next one.
// A text that cannot be drawn is reported, and the mark shown stays.
void ApplyMarkSettings(EditorContext& editor, BatchOptions settings, const TextMarkDrawer& drawText);

}  // namespace quorvane
