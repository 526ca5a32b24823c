#pragma once

#include "canvas/composition_canvas.h"
#include "hidden_mark/payload_code.h"

namespace quorvane {

// A canvas showing exactly what `composed` shows in its drawing area, with `payload`
// hidden in its pixels as an invisible mark: what the encoders write when one is asked for.
// Throws std::bad_alloc when the picture cannot be held in memory.
CompositionCanvas InvisiblyMarked(const CompositionCanvas& composed, const MarkPayload& payload);

}  // namespace quorvane
