#pragma once

#include <cstdint>

#include "chrome_model.h"

namespace quorvane {

struct Chrome;
class ChromePlatform;

// The page container fills the window but for these margins in width and height.
inline constexpr int32_t kPageWidthMargin = 10;
inline constexpr int32_t kPageHeightMargin = 122;

// The window's outer width and height, from its window rectangle.
[[nodiscard]] int32_t WindowWidth(ChromePlatform& platform);
[[nodiscard]] int32_t WindowHeight(ChromePlatform& platform);

// Where caption slot 1 to 6 sits in a window `windowWidth` wide: a row against the right
// edge, close outermost. Slot 5 lies left of slot 6. Nothing is clamped, so a narrow
// window gives negative positions.
[[nodiscard]] ItemRect CaptionButtonRect(int32_t slot, int32_t windowWidth);

// Places the caption buttons and the page container for the window's current size, then
// repaints the whole chrome and reshapes the window.
void LayoutChrome(Chrome& chrome);

// A full repaint through the window's own paint handling, finished when this returns.
void RequestRepaint(Chrome& chrome);

// Rounds the window's corners with `cornerSize` (0 means 3). 1 on success, 0 when the
// region could not be made or given to the window; the outline is then unchanged.
int32_t ApplyWindowRegion(Chrome& chrome, int32_t cornerSize);

}  // namespace quorvane
