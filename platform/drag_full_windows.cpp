/*
 * Holds the drag-full-windows setting as one process-wide value, starting at one.
 */
#include "drag_full_windows.h"

namespace quorvane {

namespace {

uint32_t dragFullWindows = 1;

}  // namespace

uint32_t GetDragFullWindows() { return dragFullWindows; }

void SetDragFullWindows(uint32_t enabled) { dragFullWindows = enabled; }

}  // namespace quorvane
