#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "float_geometry.h"
#include "image_object.h"

namespace quorvane {

struct Chrome;

// A navigation item stays Pressed after the release: it marks the item pressed last,
// whose page is normally the one shown.
enum class HoverState : int32_t { Normal = 0, Hover = 1, Pressed = 2 };

// A chrome element's rectangle: top-left corner and size (not left/top/right/bottom).
struct ItemRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const ItemRect&, const ItemRect&) = default;
};

struct IconSize {
    int32_t width = 0;
    int32_t height = 0;
};

// A routine kept with a button or item. Clicks are dispatched by name and position,
// so nothing calls it; it records what the element was set up for.
using ItemHandler = void (*)(Chrome& chrome, int32_t value);

struct CaptionButton {
    ItemRect rect;
    HoverState state = HoverState::Normal;
    ImageObject normalImage;
    ImageObject hoverImage;
    ImageObject pressedImage;
    std::string name;  // chooses the caption command
    ItemHandler handler = nullptr;
};

struct NavItem {
    ItemRect rect;
    HoverState state = HoverState::Normal;
    ImageObject icon;
    IconSize iconSize;  // drawing uses the icon's own size
    std::string label;
    FloatRect labelLayout;  // width and height 0: the label neither wraps nor clips
    int32_t pageNumber = 0;
    ItemHandler handler = nullptr;
};

// Windows colour values, 0x00BBGGRR.
struct ChromeTheme {
    ImageObject background;
    int32_t spare = 0;
    uint32_t textColour = 0;
    uint32_t colour2 = 0;
    uint32_t colour3 = 0;
};

inline constexpr int32_t kCaptionButtonCount = 6;

// The chrome model shared by layout, painting and mouse handling.
struct ChromeState {
    // Slots 1 to 6 are captionButtons[0] to [5]; use CaptionSlot to address them.
    std::array<CaptionButton, kCaptionButtonCount> captionButtons;
    // Positions from 1 in the order added; never shortened.
    std::vector<NavItem> navItems;
    ChromeTheme chromeTheme;
    int32_t headerHeight = 0;
    int32_t footerHeight = 0;

    CaptionButton& CaptionSlot(int32_t slot) { return captionButtons.at(slot - 1); }
    const CaptionButton& CaptionSlot(int32_t slot) const { return captionButtons.at(slot - 1); }
    NavItem& NavPosition(int32_t position) { return navItems.at(position - 1); }
    int32_t NavCount() const { return static_cast<int32_t>(navItems.size()); }
};

// The names by which caption commands are chosen.
inline constexpr std::string_view kCloseButtonName = "关闭按钮";
inline constexpr std::string_view kMinimiseButtonName = "最小化按钮";

// Band heights the program sets at start-up.
inline constexpr int32_t kHeaderHeight = 105;
inline constexpr int32_t kFooterHeight = 25;

// Six empty caption buttons, no navigation items, an empty theme, band heights 0.
[[nodiscard]] ChromeState CreateChromeState();
// Releases the pictures, texts and records; the state is as after CreateChromeState,
// without navigation items.
void ReleaseChromeState(ChromeState& state);

// The background picture and white texts.
void LoadChromeTheme(ChromeState& state);
// Close in slot 1 and minimise in slot 3, placed against the window's right edge.
void SetUpCaptionButtons(Chrome& chrome);
// Appends an item to the right of the existing ones, with its icon decoded from
// `iconBytes` (an empty icon when they cannot be decoded).
void AddNavItem(ChromeState& state, std::string_view label, std::span<const uint8_t> iconBytes,
                int32_t pageNumber, ItemHandler handler);

}  // namespace quorvane
