#pragma once

#include <cstdint>

namespace quorvane {

// The process-wide setting whether moving and sizing a window drags the whole window
// (non-zero, the default) or an outline. Windows moved by the window manager follow the
// manager's own preference; the setting is kept so that the program can read and
// restore what it switched.
[[nodiscard]] uint32_t GetDragFullWindows();
void SetDragFullWindows(uint32_t enabled);

}  // namespace quorvane
