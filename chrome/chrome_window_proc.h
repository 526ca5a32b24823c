#pragma once

#include <cstdint>

#include "window_messages.h"

namespace quorvane {

struct Chrome;

// The chrome's part of a message: layout on WM_SIZE, a full repaint on WM_ACTIVATE and
// WM_PAINT, and the mouse. Other messages have no chrome action.
void HandleChromeMessage(Chrome& chrome, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The paint cycle: the last paint is ended, its back buffer released, the chrome
// repainted into a new one and the window's paint begun.
void RunPaintCycle(Chrome& chrome);

// The window procedure of the chrome's window: the chrome's handling of the message
// (once it has a window), then the message unchanged to chrome.previousWindowProc,
// whose result it returns.
intptr_t ChromeWindowProc(Chrome& chrome, WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam);

// ChromeWindowProc bound to `chrome`, to be installed in the window's place; what it
// replaces belongs in chrome.previousWindowProc. `chrome` must outlive the window.
[[nodiscard]] WindowProc ChromeWindowProcFor(Chrome& chrome);

}  // namespace quorvane
