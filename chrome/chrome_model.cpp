/*
 * Fills and empties the chrome model: the theme's background and white text colours, the close and
 * minimise caption buttons with their three state images, and navigation items at a fixed 64-pixel
 * pitch. Images are decoded from embedded resource bytes when each element is set up. Caption
 * rectangles come from CaptionButtonRect, the routine LayoutChrome also uses, and
 * SetUpCaptionButtons reads the window width, so the platform must be set first.
 */
#include "chrome_model.h"

#include "chrome.h"
#include "caption_commands.h"
#include "chrome_layout.h"
#include "embedded_resources.h"

namespace quorvane {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kNavItemPitch = 64;

void LoadButtonImages(CaptionButton& button, std::span<const uint8_t> normal,
                      std::span<const uint8_t> hover, std::span<const uint8_t> pressed) {
    button.normalImage.LoadFromBytes(normal);
    button.hoverImage.LoadFromBytes(hover);
    button.pressedImage.LoadFromBytes(pressed);
}

}  // namespace

ChromeState CreateChromeState() { return ChromeState{}; }

// The theme and every caption button are reset by assigning defaults, and the item list is
// emptied; shrink_to_fit only asks for its storage back.
void ReleaseChromeState(ChromeState& state) {
    state.chromeTheme = ChromeTheme{};
    for (CaptionButton& button : state.captionButtons) button = CaptionButton{};
    state.navItems.clear();
    state.navItems.shrink_to_fit();
}

void LoadChromeTheme(ChromeState& state) {
    ChromeTheme& theme = state.chromeTheme;
    theme.background.LoadFromBytes(BackgroundImage());
    theme.textColour = kWhite;
    theme.colour2 = kWhite;
    theme.colour3 = kWhite;
}

void SetUpCaptionButtons(Chrome& chrome) {
    const int32_t width = WindowWidth(*chrome.platform);
    CaptionButton& close = chrome.state.CaptionSlot(1);
    close.rect = CaptionButtonRect(1, width);
    LoadButtonImages(close, CloseButtonNormalImage(), CloseButtonHoverImage(),
                     CloseButtonPressedImage());
    close.name = kCloseButtonName;
    close.handler = SwitchPage;

    CaptionButton& minimise = chrome.state.CaptionSlot(3);
    minimise.rect = CaptionButtonRect(3, width);
    LoadButtonImages(minimise, MinimiseButtonNormalImage(), MinimiseButtonHoverImage(),
                     MinimiseButtonPressedImage());
    minimise.name = kMinimiseButtonName;
    minimise.handler = SwitchPage;
}

void AddNavItem(ChromeState& state, std::string_view label, std::span<const uint8_t> iconBytes,
                int32_t pageNumber, ItemHandler handler) {
    // The new item's column comes from how many items exist: the third item (count 2) gets left
    // 128, an icon rectangle at x 138 and its label at x 143.
    const int32_t left = kNavItemPitch * state.NavCount();
    NavItem& item = state.navItems.emplace_back();
    item.rect = ItemRect{left + 10, 28, 64, 64};
    item.label = label;
    item.labelLayout = FloatRect{static_cast<float>(left + 15), 76, 0, 0};
    item.pageNumber = pageNumber;
    item.handler = handler;
    item.icon.LoadFromBytes(iconBytes);
    item.iconSize = IconSize{64, 64};
}

}  // namespace quorvane
