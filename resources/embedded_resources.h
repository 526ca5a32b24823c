#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// Complete picture files compiled into the program, decoded from memory where they are
// used. The bytes live for the whole run.

// The window's background: JPEG, three components, 800 x 600.
std::span<const uint8_t> BackgroundImage();

// Caption buttons in their three states (normal, hover, pressed): PNG, 8-bit RGBA,
// 39 x 19 for close and 27 x 19 for minimise.
std::span<const uint8_t> CloseButtonNormalImage();
std::span<const uint8_t> CloseButtonHoverImage();
std::span<const uint8_t> CloseButtonPressedImage();
std::span<const uint8_t> MinimiseButtonNormalImage();
std::span<const uint8_t> MinimiseButtonHoverImage();
std::span<const uint8_t> MinimiseButtonPressedImage();

// Icons: ICO files holding one 64 x 64 image of 32 bits per pixel (uncompressed DIB with
// alpha and AND mask). The two navigation pages, and the program itself.
std::span<const uint8_t> NavIconWatermark();
std::span<const uint8_t> NavIconShop();
std::span<const uint8_t> WindowIcon();

// The size grip in the bottom-right corner: PNG, 8-bit RGBA, 9 x 8.
std::span<const uint8_t> SizeGripImage();

// Overlays of a hovered and a pressed navigation item: PNG, 8-bit RGBA, 64 x 64.
std::span<const uint8_t> NavHoverOverlay();
std::span<const uint8_t> NavPressedOverlay();

// The editor's sample watermark: PNG with transparency, 250 x 250.
std::span<const uint8_t> SampleWatermarkImage();

// The skin: a Qt style sheet (UTF-8 text) for buttons, sliders, group boxes, scroll bars
// and dialogs, in the colours of the window's chrome.
std::span<const uint8_t> SkinStyleSheet();

}  // namespace quorvane
