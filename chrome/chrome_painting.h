#pragma once

#include <cstdint>

namespace quorvane {

struct Chrome;
struct ChromeState;

// Whether an element repaint blends with its fade level or at full strength.
enum class UseFade : int32_t { No = 0, Yes = 1 };
// Whether a colour takes the given alpha or is opaque.
enum class UseAlpha : int32_t { No = 0, Yes = 1 };

// Composes the whole chrome in a new back buffer, copies it to the window in one blit,
// then draws the caption buttons and the selected navigation item over it. The back
// buffer stays for the element repaints until ReleaseBackBuffer; the previous one must
// have been released first.
void RepaintChrome(Chrome& chrome);

// Gives back the last full repaint's contexts and bitmap; nothing when there is none.
void ReleaseBackBuffer(Chrome& chrome);

// Repaints caption slot `index` (1 to 6) alone: its clean background from the back
// buffer, the picture for its state over it, blended onto the window with alpha 255, or
// with the low 8 bits of `fadeLevel` when `useFade` is Yes. Before the first full repaint
// there is no background to take, and nothing is drawn.
void PaintCaptionButton(Chrome& chrome, int32_t index, int32_t fadeLevel, UseFade useFade);

// Repaints navigation item `position` (from 1) alone: its clean background with the
// hover overlay, the pressed overlay or, in any other state, nothing over it.
void PaintNavItem(Chrome& chrome, int32_t position);

// The narrowest window on which the painted chrome stays whole: the title clear of the
// leftmost caption slot, every navigation item, and the credit line clear of the grip.
int32_t MinimumChromeWidth(const ChromeState& state);

// A Windows colour value (0x00BBGGRR) as 0xAARRGGBB; alpha is 255 unless `useAlpha`.
[[nodiscard]] uint32_t ToArgb(uint32_t colour, uint8_t alpha, UseAlpha useAlpha);

}  // namespace quorvane
