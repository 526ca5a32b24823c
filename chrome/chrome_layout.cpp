/*
 * Derives where the caption buttons and the page container sit from the window's current outer
 * size, and rounds the window's corners. LayoutChrome writes the button rectangles into the shared
 * model before the full repaint, so painting and mouse hit tests use positions that match the new
 * size; the window region is applied last.
 */
#include "chrome_layout.h"

#include <array>

#include "chrome.h"
#include "window_messages.h"

namespace quorvane {

namespace {

// Each slot's left edge counts back from the window's right edge: in a 600-wide window slot 1
// starts at 558 and ends at 595, which leaves the 5-pixel margin.
struct SlotPlace {
    int32_t offsetFromRight;
    int32_t width;
};

// Seen from the right edge: a 5-pixel margin, close, slot 2, minimise, slot 4, slot 6,
// slot 5.
constexpr std::array<SlotPlace, kCaptionButtonCount> kSlotPlaces{{
    {42, 37}, {67, 25}, {92, 25}, {117, 25}, {167, 25}, {142, 25},
}};
constexpr int32_t kCaptionTop = 2;
constexpr int32_t kCaptionHeight = 19;

constexpr int32_t kPageLeft = 5;
constexpr int32_t kPageTop = 96;

constexpr int32_t kDefaultCornerSize = 3;

}  // namespace

int32_t WindowWidth(ChromePlatform& platform) {
    const WindowRect rect = platform.GetWindowRect();
    return rect.right - rect.left;
}

int32_t WindowHeight(ChromePlatform& platform) {
    const WindowRect rect = platform.GetWindowRect();
    return rect.bottom - rect.top;
}

ItemRect CaptionButtonRect(int32_t slot, int32_t windowWidth) {
    const SlotPlace& place = kSlotPlaces.at(slot - 1);
    return ItemRect{windowWidth - place.offsetFromRight, kCaptionTop, place.width, kCaptionHeight};
}

void LayoutChrome(Chrome& chrome) {
    ChromePlatform& platform = *chrome.platform;
    const int32_t width = WindowWidth(platform);
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        chrome.state.CaptionSlot(slot).rect = CaptionButtonRect(slot, width);
    }
    platform.PlacePageContainer(kPageLeft, kPageTop, width - kPageWidthMargin,
                                WindowHeight(platform) - kPageHeightMargin);
    RequestRepaint(chrome);
    ApplyWindowRegion(chrome, 0);
}

void RequestRepaint(Chrome& chrome) { chrome.platform->SendMessage(WM_PAINT, 0, 0); }

int32_t ApplyWindowRegion(Chrome& chrome, int32_t cornerSize) {
    if (cornerSize == 0) cornerSize = kDefaultCornerSize;
    ChromePlatform& platform = *chrome.platform;
    // The rounded outline follows the window's current outer size, so after a resize the region
    // has to be applied again, as LayoutChrome does.
    const RegionHandle region =
        platform.CreateRoundRectRegion(0, 0, WindowWidth(platform) + 1, WindowHeight(platform) + 1,
                                       cornerSize, cornerSize);
    if (region == 0) return 0;
    return platform.SetWindowRegion(region, true) ? 1 : 0;
}

}  // namespace quorvane
