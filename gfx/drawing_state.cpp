/*
 * Holds the one process-wide DrawingState, built on first call.
 */
#include "drawing_state.h"

namespace quorvane {

DrawingState& CurrentDrawingState() {
    static DrawingState state;
    return state;
}

}  // namespace quorvane
