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

// Writes where the mark now lies on the photo shown into the document, relative to the
// photo (the rule a folder run carries a mark by): its anchor, margins and size as shares
// of the photo's shorter side, and the tile gap likewise. Called after every drag step,
// size change and placement. Without a photo or a mark shown the document's place and
// size stay as they were given.
void RecordMarkPlace(EditorContext& editor);

// The window's settings: the document, as presets, the last settings, the export and
// the folder run take it.
BatchOptions WindowSettings(const EditorContext& editor);

// Makes the document `settings` (keeping the mark's file or text, which only a load
// changes) and lays the mark by it: turned, with its transparency and tiling, then sized
// and placed on the photo shown by the rule that lays it on every photo (LayWatermark).
// The sliders show the size and transparency as far as they reach. False when there is
// no photo yet to place it on: the mark then keeps its size and centre.
bool PlaceMarkOnPhoto(EditorContext& editor, const MarkDocument& settings);

// Draws a text mark's picture, or says why it cannot in the window's language.
using TextMarkDrawer = std::function<Result<SharedPicture>(const TextMarkStyle&)>;

// Makes the document what a preset or the last settings say, whatever was shown before:
// its export settings at once, the mark's file (loaded) or text (drawn again when it
// differs), then, once that is in, its look and place (PlaceMarkOnPhoto). Without a
// photo the size and place wait for the next one. A text that cannot be drawn is
// reported, and the mark shown stays.
void ApplyMarkSettings(EditorContext& editor, MarkDocument settings, const TextMarkDrawer& drawText);

}  // namespace quorvane
