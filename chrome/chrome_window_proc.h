#pragma once

#include <cstdint>

#include "window_messages.h"

namespace quorvane {

struct Chrome;

// The program's chrome and the procedure ChromeWindowProc replaced. A window procedure
// carries no context of its own, so it finds both here. The chrome is made by the
// program's start-up and lives until its end.
extern Chrome* programChrome;
extern WindowProc previousWindowProc;

// The chrome's part of a message: layout on WM_SIZE, a full repaint on WM_ACTIVATE and
// WM_PAINT, and the mouse. Other messages have no chrome action.
void HandleChromeMessage(Chrome& chrome, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The paint cycle: the last paint is ended, its back buffer released, the chrome
// repainted into a new one and the window's paint begun.
void RunPaintCycle(Chrome& chrome);

// The window procedure of the chrome's window: programChrome's handling of the message
// (once it has a window), then the message unchanged to previousWindowProc, whose
// result it returns.
intptr_t ChromeWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace quorvane
