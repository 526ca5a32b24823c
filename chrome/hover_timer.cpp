#include "hover_timer.h"

#include "chrome.h"
#include "chrome_painting.h"

namespace quorvane {

namespace {

// Only the slots that can carry pictures fade; slots 4 to 6 are drawn at once.
constexpr int32_t kLastFadingSlot = 3;

}  // namespace

void StartHoverTimer(Chrome& chrome) {
    chrome.platform->SetTimer(kHoverTimerId, kHoverTimerPeriodMs, [&chrome] { OnHoverTimer(chrome); });
}

void OnHoverTimer(Chrome& chrome) {
    for (int32_t slot = 1; slot <= kLastFadingSlot; ++slot) {
        if (chrome.state.CaptionSlot(slot).state != kStateHover) continue;
        if (chrome.input.hoverTicks > kHoverTickLimit) chrome.platform->KillTimer(kHoverTimerId);
        chrome.input.hoverTicks += kHoverTickStep;
        PaintCaptionButton(chrome, slot, chrome.input.hoverTicks, 1);
    }
}

}  // namespace quorvane
