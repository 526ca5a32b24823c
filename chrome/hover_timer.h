#pragma once

#include <cstdint>

namespace quorvane {

struct Chrome;

// The timer that fades caption buttons in.
inline constexpr uint32_t kHoverTimerId = 1988;
inline constexpr uint32_t kHoverTimerPeriodMs = 20;
inline constexpr int32_t kHoverTickStep = 5;
// The counter value past which a tick stops the timer (that tick still paints).
inline constexpr int32_t kHoverTickLimit = 255;
// Only caption slots 1 to this one carry pictures to fade; the others are drawn at once.
inline constexpr int32_t kLastFadingSlot = 3;

// (Re)starts the timer, restarting its period.
void StartHoverTimer(Chrome& chrome);

// One tick: every hovered one of caption slots 1 to 3 is blended one step stronger.
void OnHoverTimer(Chrome& chrome);

}  // namespace quorvane
