/*
 * Fades caption buttons in. Each tick raises one shared counter by 5 for every hovered slot among
 * slots 1 to 3 and repaints that slot blended at the new level.
 */
#include "hover_timer.h"

#include "chrome.h"
#include "chrome_painting.h"

namespace quorvane {

void StartHoverTimer(Chrome& chrome) {
    chrome.platform->SetTimer(kHoverTimerId, kHoverTimerPeriodMs, [&chrome] { OnHoverTimer(chrome); });
}

void OnHoverTimer(Chrome& chrome) {
    for (int32_t slot = 1; slot <= kLastFadingSlot; ++slot) {
        if (chrome.state.CaptionSlot(slot).state != HoverState::Hover) continue;
        // The timer is killed only once the counter is past 255, and that same tick still raises
        // it and paints.
        if (chrome.input.hoverTicks > kHoverTickLimit) chrome.platform->KillTimer(kHoverTimerId);
        chrome.input.hoverTicks += kHoverTickStep;
        PaintCaptionButton(chrome, slot, chrome.input.hoverTicks, UseFade::Yes);
    }
}

}  // namespace quorvane
