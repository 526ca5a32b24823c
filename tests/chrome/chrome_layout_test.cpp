// The chrome's model as start-up fills it and layout places it.

#include <gtest/gtest.h>

#include "chrome_fixture.h"
#include "chrome_layout.h"

namespace quorvane::test {
namespace {

// Releasing straight after start-up must leave every part empty. The navigation list is cleared,
// and the theme background, each caption button's rectangle, its name and its normal picture all
// return to their defaults.
TEST(ChromeStateTest, StartsEmptyAndReleasesToEmpty) {
    FakeChromePlatform platform;
    Chrome chrome;
    SetUpChromeOnFakeWindow(chrome, platform);
    ReleaseChromeState(chrome.state);
    EXPECT_TRUE(chrome.state.navItems.empty());
    EXPECT_EQ(chrome.state.chromeTheme.background.GetNativeHandle(), nullptr);
    for (const CaptionButton& button : chrome.state.captionButtons) {
        EXPECT_EQ(button.rect, ItemRect{});
        EXPECT_TRUE(button.name.empty());
        EXPECT_EQ(button.normalImage.GetNativeHandle(), nullptr);
    }
}

// Start-up fills only slots 1 and 3. Their hover and pressed pictures are two pixels wider than
// their rectangles: 39 against 37 for slot 1, and 27 against 25 for slot 3.
TEST_F(ChromeTest, StartUpFillsCloseAndMinimiseOnly) {
    EXPECT_EQ(chrome.state.CaptionSlot(1).rect, (ItemRect{522, 2, 37, 19}));
    EXPECT_EQ(chrome.state.CaptionSlot(1).name, "关闭按钮");
    EXPECT_EQ(chrome.state.CaptionSlot(1).hoverImage.GetWidth(), 39);
    EXPECT_EQ(chrome.state.CaptionSlot(3).rect, (ItemRect{472, 2, 25, 19}));
    EXPECT_EQ(chrome.state.CaptionSlot(3).name, "最小化按钮");
    EXPECT_EQ(chrome.state.CaptionSlot(3).pressedImage.GetWidth(), 27);
    for (int32_t slot : {2, 4, 5, 6}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(chrome.state.CaptionSlot(slot).rect, ItemRect{}) << "empty until the first layout";
        EXPECT_TRUE(chrome.state.CaptionSlot(slot).name.empty());
        EXPECT_EQ(chrome.state.CaptionSlot(slot).normalImage.GetNativeHandle(), nullptr);
    }
    EXPECT_EQ(chrome.state.chromeTheme.textColour, 0xFFFFFFu);
    EXPECT_EQ(chrome.state.chromeTheme.background.GetWidth(), 800);
}

// Items advance 64 pixels from x = 10, so a third item added after start-up lands at 10 + 2 * 64 =
// 138. Each label starts five pixels right of its item, at y 76, inside the item's rows 28 to 92.
TEST_F(ChromeTest, NavigationItemsLineUpFromTheLeft) {
    AddNavItem(chrome.state, "third", NavIconShop(), 3, SwitchPage);
    struct Expected {
        const char* label;
        ItemRect rect;
        float labelX;
        int32_t page;
    };
    const Expected expected[] = {{"图片水印", {10, 28, 64, 64}, 15, 1},
                                 {"优惠商品", {74, 28, 64, 64}, 79, 2},
                                 {"third", {138, 28, 64, 64}, 143, 3}};
    ASSERT_EQ(chrome.state.NavCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const NavItem& item = chrome.state.navItems[i];
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(item.label, expected[i].label);
        EXPECT_EQ(item.rect, expected[i].rect);
        EXPECT_EQ(item.labelLayout.x, expected[i].labelX);
        EXPECT_EQ(item.labelLayout.y, 76.0f);
        EXPECT_EQ(item.labelLayout.width, 0.0f);
        EXPECT_EQ(item.pageNumber, expected[i].page);
        EXPECT_EQ(item.state, HoverState::Normal);
        EXPECT_EQ(item.icon.GetWidth(), 64);
    }
}

// At the design size, slots 2 to 4 step left 25 pixels at a time from close's x of 522. Slot 6
// then comes at 422, before slot 5 at 397.
TEST_F(ChromeTest, LayoutAtTheDesignSizePlacesEverythingThenRepaintsAndRounds) {
    platform.SendMessage(WM_SIZE, 0, 0);
    const ItemRect expected[] = {{522, 2, 37, 19}, {497, 2, 25, 19}, {472, 2, 25, 19},
                                 {447, 2, 25, 19}, {397, 2, 25, 19}, {422, 2, 25, 19}};
    for (int32_t slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(chrome.state.CaptionSlot(slot).rect, expected[slot - 1]) << "slot " << slot;
    }
    EXPECT_EQ(platform.pageContainer, QRect(5, 96, 554, 511));
    // The repaint is sent (and finished) before the window is reshaped.
    ASSERT_EQ(platform.sent.size(), 2u);
    EXPECT_EQ(platform.sent[1], (SentMessage{WM_PAINT, 0, 0}));
    EXPECT_NE(chrome.backBuffer.backBufferDc, 0u);
    // The region asked for is one pixel larger than the window in each direction, with corner 3.
    EXPECT_EQ(platform.regions, (std::vector<RegionRequest>{{0, 0, 565, 634, 3, 3}}));
}

// The slots keep their distance from the right edge. With a window 150 wide, slot 5 moves from 397
// by 564 - 150 = 414 to -17. The page container shrinks to width minus 10 and height minus 122.
TEST_F(ChromeTest, NarrowWindowGivesNegativePositionsUnclamped) {
    platform.Resize(150, 200);
    LayoutChrome(chrome);
    EXPECT_EQ(chrome.state.CaptionSlot(5).rect.x, -17);
    EXPECT_EQ(platform.pageContainer, QRect(5, 96, 140, 78));
}

// A corner of 0 falls back to 3, which is why the requests read 5 and then 3. The function returns
// 1 when the platform accepts the region and 0 when it refuses.
TEST_F(ChromeTest, WindowRegionCornersAndFailure) {
    EXPECT_EQ(ApplyWindowRegion(chrome, 5), 1);
    EXPECT_EQ(ApplyWindowRegion(chrome, 0), 1);
    EXPECT_EQ(platform.regions,
              (std::vector<RegionRequest>{{0, 0, 565, 634, 5, 5}, {0, 0, 565, 634, 3, 3}}));
    platform.regionFails = true;
    EXPECT_EQ(ApplyWindowRegion(chrome, 0), 0);
}

}  // namespace
}  // namespace quorvane::test
