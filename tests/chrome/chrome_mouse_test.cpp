// Hover, press and release on caption buttons and navigation items, the resize zones,
// and moving and sizing the window from free chrome.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "chrome_fixture.h"
#include "chrome_mouse.h"
#include "hover_timer.h"

namespace quorvane::test {
namespace {

// The fake window's size at the design size. The resize-zone cases and the far-edge presses are
// measured from it.
constexpr int32_t W = 564;
constexpr int32_t H = 633;
// A point of the caption band that no button or item covers.
constexpr int32_t kFreeX = 300;
constexpr int32_t kFreeY = 40;

// Both edge columns and rows count as inside, so a rectangle at x 10 of width 64 covers 65
// columns, 10 to 74. Column 9 and column 75 miss.
TEST(PointInItemTest, AllFourEdgesAreInside) {
    const ItemRect rect{10, 28, 64, 64};
    struct Case {
        int32_t x, y;
        bool hit;
    };
    const Case cases[] = {{10, 28, true}, {74, 92, true}, {74, 28, true}, {10, 92, true},
                          {9, 50, false}, {75, 50, false}, {40, 27, false}, {40, 93, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointInItem(rect, c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

// The right-edge zone runs from x = W - 3 outwards, even past W, for rows 11 to H - 11. The corner
// zone needs x >= W - 9 and y >= H - 8. Rows H - 10 and H - 9 at the edge belong to neither zone.
TEST(ResizeZoneTest, RightEdgeAndCornerBounds) {
    struct Case {
        int32_t x, y;
        ResizeZone zone;
    };
    using enum ResizeZone;
    const Case cases[] = {
        {W - 1, 10, None},          {W - 1, 11, RightEdge},   {W - 1, H - 11, RightEdge},
        {W - 1, H - 10, None},      {W - 1, H - 9, None},     {W - 1, H - 8, BottomRight},
        {W - 3, 300, RightEdge},    {W - 4, 300, None},       {W - 9, H - 1, BottomRight},
        {W - 10, H - 1, None},      {W + 5, 300, RightEdge},  {300, 300, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResizeZoneAt(c.x, c.y, W, H), c.zone) << c.x << "," << c.y;
    }
}

// Neighbouring caption slots and navigation items share their edge column, and a
// rectangle's edges are inside it: on the shared pixel the scans decide. A press takes
// the first caption slot in slot order; every item hit is pressed in turn, so the last
// stays selected; a release completes the click of what the press took.
struct SharedEdgeCase {
    const char* where;
    int32_t x, y;
    // Which slot must end up Pressed after the press.
    int32_t pressedSlot;    // 0: none
    int32_t selectedItem;   // 0: none
    // How often minimising and ending were asked for by the release.
    int minimised, ended;
    // Pages switched by the release. The platform records them one below the item's page number: 0
    // for item 1 and 1 for item 2.
    std::vector<int32_t> pages;
};

// Each case gets a chrome and a window of its own: the fake window's devices point at the
// window they were made for, so neither may be replaced under a living chrome.
class SharedEdgeTest : public ChromeTest, public ::testing::WithParamInterface<SharedEdgeCase> {};

// Hover, press and release are all sent at the same point, so each case sees one whole click at
// the meeting pixel.
TEST_P(SharedEdgeTest, PixelsWhereTwoElementsMeetGoToTheOneTheScanReachesFirst) {
    const SharedEdgeCase& c = GetParam();
    LayOut();
    Send(WM_MOUSEMOVE, c.x, c.y);
    Send(WM_LBUTTONDOWN, c.x, c.y);
    for (int32_t slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(SlotState(slot) == HoverState::Pressed, slot == c.pressedSlot) << "slot " << slot;
    }
    for (int32_t item = 1; item <= 2; ++item) {
        EXPECT_EQ(NavState(item) == HoverState::Pressed, item == c.selectedItem) << "item " << item;
    }
    // Only a press that takes neither a slot nor an item hands the window to the caption drag.
    // Otherwise, the last message sent is the press itself.
    const bool freePress = c.pressedSlot == 0 && c.selectedItem == 0;
    EXPECT_EQ(platform.sent.back() == (SentMessage{WM_NCLBUTTONDOWN, HTCAPTION, 0}), freePress) << "moves the window";
    Send(WM_LBUTTONUP, c.x, c.y);
    EXPECT_EQ(platform.minimised, c.minimised);
    EXPECT_EQ(platform.ended, c.ended);
    EXPECT_EQ(platform.pages, c.pages);
}

// Slot 2 spans 497 to 522, so column 522 belongs to both it and close, and the press goes to slot
// 1, which is scanned first. Close's rectangle ends at row 2 + 19 = 21 and the items end at 28 +
// 64 = 92, so the row after each misses. At column 74, items 1 and 2 are both pressed in turn, and
// item 2 keeps the selection.
INSTANTIATE_TEST_SUITE_P(
    Edges, SharedEdgeTest,
    ::testing::Values(SharedEdgeCase{"close | slot 2", 522, 10, 1, 0, 0, 1, {}},
                      SharedEdgeCase{"slot 2 | minimise", 497, 10, 2, 0, 0, 0, {}},
                      SharedEdgeCase{"minimise | slot 4", 472, 10, 3, 0, 1, 0, {}},
                      SharedEdgeCase{"slot 4 | slot 6", 447, 10, 4, 0, 0, 0, {}},
                      SharedEdgeCase{"slot 6 | slot 5", 422, 10, 5, 0, 0, 0, {}},
                      SharedEdgeCase{"close's bottom row", 540, 21, 1, 0, 0, 1, {}},
                      SharedEdgeCase{"below close", 540, 22, 0, 0, 0, 0, {}},
                      SharedEdgeCase{"item 1 | item 2", 74, 40, 0, 2, 0, 0, {1}},
                      SharedEdgeCase{"item 1's top row", 40, 28, 0, 1, 0, 0, {0}},
                      SharedEdgeCase{"item 2's bottom row", 100, 92, 0, 2, 0, 0, {1}},
                      SharedEdgeCase{"below item 2", 100, 93, 0, 0, 0, 0, {}}),
    [](const ::testing::TestParamInfo<SharedEdgeCase>& info) {
        // Test names may hold only letters, digits and underscores, so the description is cut down
        // to its letters and digits. The index keeps the names unique; "close | slot 2" becomes
        // closeslot2_0.
        std::string name;
        for (const char* p = info.param.where; *p != 0; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name + "_" + std::to_string(info.index);
    });

// Unlike a press, hover lights every element under the pointer, so both items on column 74 hover.
// Moving onto column 522 lights slots 1 and 2 and drops both items back to Normal.
TEST_F(ChromeTest, HoverOnASharedEdgeLightsBothNeighbours) {
    LayOut();
    Send(WM_MOUSEMOVE, 74, 40);
    EXPECT_EQ(NavState(1), HoverState::Hover);
    EXPECT_EQ(NavState(2), HoverState::Hover);
    Send(WM_MOUSEMOVE, 522, 10);
    EXPECT_EQ(SlotState(1), HoverState::Hover);
    EXPECT_EQ(SlotState(2), HoverState::Hover);
    EXPECT_EQ(NavState(1), HoverState::Normal);
    EXPECT_EQ(NavState(2), HoverState::Normal);
}

// The first hover asks once to be told when the pointer leaves. Going from item to item repaints
// the old item before the new one.
TEST_F(ChromeTest, NavigationHoverFollowsThePointerButLeavesTheSelectedItem) {
    LayOut();
    Send(WM_MOUSEMOVE, 20, 40);
    EXPECT_EQ(NavState(1), HoverState::Hover);
    EXPECT_EQ(BlendedRects(), std::vector<QRect>{NavRect(1)});
    EXPECT_EQ(platform.leaveRequests, 1);

    Forget();
    Send(WM_MOUSEMOVE, 100, 40);  // from item 1 onto item 2
    EXPECT_EQ(NavState(1), HoverState::Normal);
    EXPECT_EQ(NavState(2), HoverState::Hover);
    EXPECT_EQ(BlendedRects(), (std::vector<QRect>{NavRect(1), NavRect(2)}));

    // Setting Pressed directly selects item 2 without a click, so hover must pass it by and blend
    // nothing.
    chrome.state.NavPosition(2).state = HoverState::Pressed;
    Forget();
    Send(WM_MOUSEMOVE, kFreeX, kFreeY);
    Send(WM_MOUSEMOVE, 100, 40);
    EXPECT_EQ(NavState(2), HoverState::Pressed);
    EXPECT_TRUE(BlendedRects().empty());
}

// Entering slot 1 resets the tick count preset to 40 and starts the hover timer instead of drawing
// at once. Leaving for slot 4 repaints slot 1 back to normal, then slot 4 in its hover state at
// once.
TEST_F(ChromeTest, CaptionHoverFadesInForSlotsOneToThreeAndAtOnceForTheOthers) {
    LayOut();
    chrome.input.hoverTicks = 40;
    Send(WM_MOUSEMOVE, 530, 10);
    EXPECT_EQ(SlotState(1), HoverState::Hover);
    EXPECT_TRUE(BlendedRects().empty()) << "slot 1 is first drawn by the next tick";
    EXPECT_EQ(chrome.input.hoverTicks, 0);
    EXPECT_EQ(platform.timerStarts, (std::vector<std::pair<uint32_t, uint32_t>>{{1988, 20}}));

    Forget();
    Send(WM_MOUSEMOVE, 450, 10);  // onto slot 4
    EXPECT_EQ(SlotState(1), HoverState::Normal);
    EXPECT_EQ(SlotState(4), HoverState::Hover);
    EXPECT_EQ(BlendedRects(), (std::vector<QRect>{SlotRect(1), SlotRect(4)}));
    EXPECT_EQ(platform.timerStarts.size(), 1u) << "hovering slot 4 starts the timer too";
}

// While the window is in the background, nothing lights, presses or repaints. The resize cursors
// still follow the pointer. Going back to the free point adds no cursor and clears the zone.
TEST_F(ChromeTest, BackgroundWindowChangesNothingButShowsResizeCursors) {
    LayOut();
    platform.foreground = false;
    Send(WM_MOUSEMOVE, 20, 40);
    Send(WM_LBUTTONDOWN, 530, 10);
    Send(WM_LBUTTONUP, 530, 10);
    EXPECT_EQ(NavState(1), HoverState::Normal);
    EXPECT_EQ(SlotState(1), HoverState::Normal);
    EXPECT_TRUE(BlendedRects().empty());
    Send(WM_MOUSEMOVE, W - 1, 300);
    Send(WM_MOUSEMOVE, W - 1, H - 1);
    Send(WM_MOUSEMOVE, kFreeX, kFreeY);
    EXPECT_EQ(platform.cursors, (std::vector<ChromeCursor>{ChromeCursor::SizeWestEast,
                                                           ChromeCursor::SizeNorthwestSoutheast}));
    EXPECT_EQ(chrome.input.resizeZone, ResizeZone::None);
    // The six messages are the six sent by this test itself.
    EXPECT_EQ(platform.sent.size(), 6u) << "no window move, no repaint";
}

// Item 2 is hovering when item 1 is pressed. The press selects item 1 and resets item 2,
// repainting both in item order.
TEST_F(ChromeTest, PressingAnItemSelectsItAndResetsEveryOther) {
    LayOut();
    chrome.state.NavPosition(2).state = HoverState::Hover;
    Send(WM_LBUTTONDOWN, 20, 40);
    EXPECT_EQ(NavState(1), HoverState::Pressed);
    EXPECT_EQ(NavState(2), HoverState::Normal);
    EXPECT_EQ(BlendedRects(), (std::vector<QRect>{NavRect(1), NavRect(2)}));

    Forget();
    // Pressing the selected item again leaves it as it is and repaints only the others.
    Send(WM_LBUTTONDOWN, 20, 40);  // the selected item again
    EXPECT_EQ(NavState(1), HoverState::Pressed);
    EXPECT_EQ(BlendedRects(), std::vector<QRect>{NavRect(2)}) << "only the others are repainted";
    EXPECT_EQ(platform.sent.size(), 1u) << "a press on an item never moves the window";
}

// A press and then a release over item 2 switch to its page and open the shop address. The release
// is the last message, so no WM_PAINT follows.
TEST_F(ChromeTest, ReleaseOverTheSelectedItemSwitchesItsPageWithoutRepaint) {
    LayOut();
    Send(WM_LBUTTONDOWN, 100, 40);
    Send(WM_LBUTTONUP, 100, 40);
    EXPECT_EQ(platform.pages, std::vector<int32_t>{1});
    EXPECT_EQ(platform.addresses, std::vector<std::string>{ShopAddress()});
    EXPECT_EQ(platform.sent.back().message, WM_LBUTTONUP) << "no full repaint after a switch";

    Send(WM_LBUTTONUP, 100, 40);  // releasing over it again switches again
    EXPECT_EQ(platform.pages, (std::vector<int32_t>{1, 1}));
}

// The release finds item 2 under the pointer but item 1 selected. Nothing switches, item 1 stays
// selected, and a full repaint ends the cycle.
TEST_F(ChromeTest, PressOnOneItemAndReleaseOverAnotherSwitchesNothing) {
    LayOut();
    Send(WM_LBUTTONDOWN, 20, 40);
    Send(WM_LBUTTONUP, 100, 40);
    EXPECT_TRUE(platform.pages.empty());
    EXPECT_EQ(NavState(1), HoverState::Pressed);
    EXPECT_EQ(platform.sent.back(), (SentMessage{WM_PAINT, 0, 0})) << "a full paint cycle follows";
}

// Releasing away from the pressed close button returns it to Normal without ending the program,
// and then repaints in full.
TEST_F(ChromeTest, CaptionButtonPressAndReleaseElsewhereRunsNoCommand) {
    LayOut();
    Send(WM_LBUTTONDOWN, 530, 10);
    EXPECT_EQ(SlotState(1), HoverState::Pressed);
    EXPECT_EQ(BlendedRects(), std::vector<QRect>{SlotRect(1)});
    Send(WM_LBUTTONUP, kFreeX, kFreeY);
    EXPECT_EQ(SlotState(1), HoverState::Normal);
    EXPECT_EQ(platform.ended, 0);
    EXPECT_EQ(platform.sent.back(), (SentMessage{WM_PAINT, 0, 0}));
}

// Slot 1 is still Pressed from a press whose release never came, so a second press on it is not a
// new click. It blends nothing and starts the caption drag instead.
TEST_F(ChromeTest, ButtonLeftPressedIsPassedOverSoTheNextPressMovesTheWindow) {
    LayOut();
    Send(WM_LBUTTONDOWN, 530, 10);  // released outside the window: no message comes
    Forget();
    Send(WM_LBUTTONDOWN, 530, 10);
    EXPECT_EQ(SlotState(1), HoverState::Pressed);
    EXPECT_TRUE(BlendedRects().empty());
    ASSERT_EQ(platform.sent.size(), 2u);
    EXPECT_EQ(platform.sent[1], (SentMessage{WM_NCLBUTTONDOWN, HTCAPTION, 0}));
    Send(WM_LBUTTONUP, kFreeX, kFreeY);
    EXPECT_EQ(SlotState(1), HoverState::Normal) << "the next release inside returns it";
}

// A press in a resize zone first runs the sizing loop for that zone and then the caption drag. A
// press at a free point runs only the caption drag. Around these loops, full-window dragging is
// switched off (0) and then set back to the platform's value of 1.
TEST_F(ChromeTest, FreePressSizesFromItsZoneThenMovesWithOutlineDragging) {
    struct Case {
        int32_t x, y;
        std::vector<SentMessage> loops;
        ChromeCursor cursor;
    };
    const Case cases[] = {
        {W - 1, 300, {{WM_NCLBUTTONDOWN, HTRIGHT, 0}, {WM_NCLBUTTONDOWN, HTCAPTION, 0}}, ChromeCursor::SizeWestEast},
        {W - 1, H - 1, {{WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0}, {WM_NCLBUTTONDOWN, HTCAPTION, 0}},
         ChromeCursor::SizeNorthwestSoutheast},
        {kFreeX, kFreeY, {{WM_NCLBUTTONDOWN, HTCAPTION, 0}}, ChromeCursor::Arrow},
    };
    LayOut();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The move sets the resize zone and cursor that the press then reads.
        Send(WM_MOUSEMOVE, c.x, c.y);
        Forget();
        platform.dragSettingsWritten.clear();
        Send(WM_LBUTTONDOWN, c.x, c.y);
        // Element 0 is the press sent here, so only the loops it started are compared.
        std::vector<SentMessage> loops(platform.sent.begin() + 1, platform.sent.end());
        EXPECT_EQ(loops, c.loops);
        EXPECT_EQ(platform.cursors.back(), c.cursor);
        EXPECT_EQ(platform.dragSettingsWritten, (std::vector<uint32_t>{0, 1}));
        EXPECT_EQ(platform.dragFullWindows, 1u);
    }
}

// When outline dragging is already in force, a single 0 is written and nothing else.
TEST_F(ChromeTest, OutlineDraggingAlreadyChosenIsLeftAndWrittenBack) {
    LayOut();
    platform.dragFullWindows = 0;
    Send(WM_LBUTTONDOWN, kFreeX, kFreeY);
    EXPECT_EQ(platform.dragSettingsWritten, std::vector<uint32_t>{0});
}

// Leaving the window returns hovered items and slots to Normal, but the selected item keeps
// Pressed. Only the changed elements are repainted, items before slots.
TEST_F(ChromeTest, LeavingTheWindowEndsEveryHover) {
    LayOut();
    chrome.state.NavPosition(1).state = HoverState::Hover;
    chrome.state.NavPosition(2).state = HoverState::Pressed;
    chrome.state.CaptionSlot(1).state = HoverState::Hover;
    platform.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(NavState(1), HoverState::Normal);
    EXPECT_EQ(NavState(2), HoverState::Pressed);
    EXPECT_EQ(SlotState(1), HoverState::Normal);
    EXPECT_EQ(BlendedRects(), (std::vector<QRect>{NavRect(1), SlotRect(1)}));
}

}  // namespace
}  // namespace quorvane::test
