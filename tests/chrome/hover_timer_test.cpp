// The caption buttons' fade: one blend step per tick until the timer stops itself.

#include <gtest/gtest.h>

#include "chrome_fixture.h"
#include "hover_timer.h"

namespace quorvane::test {
namespace {

TEST_F(ChromeTest, HoverFadesInStepByStepAndStopsOnTheFiftyThirdTick) {
    LayOut();
    // The point (530, 10) hovers slot 1, as the rectangle check below confirms.
    Send(WM_MOUSEMOVE, 530, 10);
    int ticks = 0;
    while (platform.Tick(kHoverTimerId)) ++ticks;
    EXPECT_EQ(ticks, 53);
    ASSERT_EQ(platform.devices.blends.size(), 53u);
    for (int k = 1; k <= 53; ++k) {
        // The shared counter climbs by 5 each tick, and alpha is its low byte. Tick 51 blends at
        // 255, then ticks 52 and 53 wrap to 4 and 9; after 53 ticks the counter is at 265 and the
        // timer has killed itself.
        EXPECT_EQ(platform.devices.blends[k - 1].alpha, (5 * k) & 0xFF) << "tick " << k;
        EXPECT_EQ(platform.devices.blends[k - 1].rect, SlotRect(1));
    }
    EXPECT_EQ(chrome.input.hoverTicks, 265);
}

TEST_F(ChromeTest, TicksDoNothingForHoveredSlotsFourToSix) {
    LayOut();
    Send(WM_MOUSEMOVE, 450, 10);
    Forget();
    // The timer stays alive and keeps firing, but no tick draws or counts for these slots.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(platform.Tick(kHoverTimerId));
    EXPECT_TRUE(platform.devices.blends.empty());
    EXPECT_EQ(chrome.input.hoverTicks, 0);
}

TEST_F(ChromeTest, EveryHoveredSlotOfTheFirstThreeStepsTheSharedCounter) {
    LayOut();
    chrome.state.CaptionSlot(1).state = HoverState::Hover;
    chrome.state.CaptionSlot(3).state = HoverState::Hover;
    // One call steps the counter once for each hovered slot in turn: slot 1 blends at 5, then slot
    // 3 at 10.
    OnHoverTimer(chrome);
    ASSERT_EQ(platform.devices.blends.size(), 2u);
    EXPECT_EQ(platform.devices.blends[0].alpha, 5);
    EXPECT_EQ(platform.devices.blends[1].rect, SlotRect(3));
    EXPECT_EQ(platform.devices.blends[1].alpha, 10);
}

}  // namespace
}  // namespace quorvane::test
