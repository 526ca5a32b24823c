#pragma once

#include <cstdint>

#include "chrome.h"

namespace quorvane {

// Whether (x, y) lies in `rect`, all four edges included: w + 1 columns, h + 1 rows.
[[nodiscard]] bool PointInItem(const ItemRect& rect, int32_t x, int32_t y);

// The resize zone under (x, y) in a windowWidth x windowHeight window.
[[nodiscard]] ResizeZone ResizeZoneAt(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight);

// Hover states of buttons and items follow the pointer (foreground window only), and
// the resize zone follows it always, with its cursor.
void OnChromeMouseMove(Chrome& chrome, int32_t x, int32_t y);

// The cursor of the current resize zone; the arrow outside the zones.
void SetZoneCursor(Chrome& chrome);

// Presses a caption button or navigation item, or moves or resizes the window when the
// press lands on free chrome.
void OnChromeButtonDown(Chrome& chrome, int32_t x, int32_t y);

// Runs the system's sizing loop for the current resize zone; nothing outside a zone.
void BeginZoneResize(Chrome& chrome);

// Completes a click: switches the page of the selected item under the pointer, or runs
// the command of the pressed caption button under it. Returns after the full repaint
// that follows a release which switched no page, or at once when the program ends.
void OnChromeButtonUp(Chrome& chrome, int32_t x, int32_t y);

// The pointer left the window: what was under it is no longer hovered.
void OnChromeMouseLeave(Chrome& chrome);

}  // namespace quorvane
