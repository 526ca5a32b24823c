/*
 * Draws the window chrome in two ways: RepaintChrome paints the whole frame off-screen into a back
 * buffer, copies it to the window and keeps the buffer, while PaintCaptionButton and PaintNavItem
 * redraw one element by copying its clean background out of that buffer and drawing the state
 * image over it. Element paints therefore do nothing before the first full repaint and show what
 * the last full repaint drew underneath. Colours are held as 0x00BBGGRR and turned into ARGB by
 * ToArgb.
 */
#include "chrome_painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "brush_object.h"
#include "chrome.h"
#include "chrome_layout.h"
#include "embedded_resources.h"
#include "font_object.h"
#include "graphics_object.h"
#include "pen_object.h"
#include "program_version.h"
#include "string_format_object.h"

namespace quorvane {

namespace {

constexpr std::string_view kTitle = kProgramTitle;
constexpr std::string_view kCreditLine = "By:Tessaloom  图片打水印";
constexpr std::string_view kFontFamily = "宋体";
constexpr float kFontEmSize = 12;

constexpr uint32_t kPanelFill = 0xFFFFFF;
constexpr uint32_t kPanelBorder = 0x151515;
constexpr uint32_t kOuterBorder = 0x000000;
constexpr uint32_t kInnerBorder = 0xEEEEEE;
constexpr uint32_t kTopHighlight = 0xC2C2C2;
constexpr uint8_t kTopHighlightAlpha = 30;
constexpr uint32_t kTextShadow = 0x000000;

// Where the title and the credit line start; their shadows lie one pixel lower right.
constexpr float kTitleLeft = 24;
constexpr float kCreditLeft = 5;
// The grip's left edge from the close button's right edge.
constexpr int32_t kGripInset = 7;
// Air kept between a text and what follows it on its row.
constexpr int32_t kTextClearance = 4;

// Draws one element alone: its clean background from the back buffer, then `drawState`
// over it on a surface of the element's size, blended onto the window.
template <typename DrawState>
void PaintElement(Chrome& chrome, const ItemRect& rect, uint8_t alpha, DrawState drawState) {
    // Without a back buffer there is no clean background to copy, so nothing is drawn.
    if (chrome.backBuffer.backBufferDc == 0) return;
    ChromeDevices& devices = chrome.platform->Devices();
    const DcHandle windowDc = devices.GetDC();
    const DcHandle memoryDc = devices.CreateCompatibleDC(windowDc);
    const BitmapHandle bitmap = devices.CreateCompatibleBitmap(windowDc, rect.width, rect.height);
    const BitmapHandle keptBitmap = devices.SelectObject(memoryDc, bitmap);
    {
        // The graphics object lives in this inner block so that it is destroyed before the bitmap
        // it draws on is unselected and deleted.
        GraphicsObject graphics;
        graphics.CreateFromHdc(devices.SurfaceOf(memoryDc));
        graphics.SetSmoothingMode(kSmoothingModeHighQuality);
        devices.StretchBlt(memoryDc, 0, 0, rect.width, rect.height, chrome.backBuffer.backBufferDc,
                           rect.x, rect.y, rect.width, rect.height);
        drawState(graphics);
        // The surface is blended onto the window with one constant alpha: at 255 it replaces the
        // element's pixels outright, lower fade levels let what is already on screen show through.
        devices.AlphaBlend(windowDc, rect.x, rect.y, rect.width, rect.height, memoryDc, 0, 0,
                           rect.width, rect.height, alpha);
    }
    // The kept bitmap goes back into the memory DC before the element's bitmap is deleted, since
    // GDI cannot delete a bitmap still selected into a DC.
    devices.SelectObject(memoryDc, keptBitmap);
    devices.DeleteObject(bitmap);
    devices.DeleteDC(memoryDc);
    devices.ReleaseDC(windowDc);
}

void DrawShadowedText(GraphicsObject& graphics, std::string_view text, const FontObject& font,
                      const BrushObject& shadow, const BrushObject& brush, FloatRect shadowLayout,
                      FloatRect textLayout, StringFormatObject& format) {
    graphics.DrawString(text, font, shadow, shadowLayout, &format);
    format.CreateFormat(kStringFormatMeasureTrailingSpaces, 0);
    graphics.DrawString(text, font, brush, textLayout, &format);
}

}  // namespace

uint32_t ToArgb(uint32_t colour, uint8_t alpha, UseAlpha useAlpha) {
    const uint32_t a = useAlpha != UseAlpha::No ? alpha : 255u;
    const uint32_t red = colour & 0xFFu;
    const uint32_t green = (colour >> 8) & 0xFFu;
    const uint32_t blue = (colour >> 16) & 0xFFu;
    // Red and blue swap places: 0x000080FF (red FF, green 80) becomes 0xFFFF8000 at full alpha,
    // while a grey such as 0x151515 is unchanged apart from the alpha.
    return (a << 24) | (red << 16) | (green << 8) | blue;
}

void RepaintChrome(Chrome& chrome) {
    ChromePlatform& platform = *chrome.platform;
    ChromeDevices& devices = platform.Devices();
    const ChromeState& state = chrome.state;
    const int32_t w = WindowWidth(platform);
    const int32_t h = WindowHeight(platform);
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float header = static_cast<float>(state.headerHeight);
    const float footer = static_cast<float>(state.footerHeight);

    BackBuffer& buffer = chrome.backBuffer;
    // Each full repaint takes a window DC and makes a memory DC and bitmap of the window's current
    // size; they stay in the back buffer for the element paints.
    buffer.windowDc = devices.GetDC();
    buffer.backBufferDc = devices.CreateCompatibleDC(buffer.windowDc);
    buffer.backBufferBitmap = devices.CreateCompatibleBitmap(buffer.windowDc, w, h);
    buffer.previousBitmap = devices.SelectObject(buffer.backBufferDc, buffer.backBufferBitmap);
    {
        GraphicsObject graphics;
        graphics.CreateFromHdc(devices.SurfaceOf(buffer.backBufferDc));

        // The picture's top rows are skipped and it is stretched past the bottom edge.
        const ImageObject& background = state.chromeTheme.background;
        graphics.DrawImagePart(background, 0, 0, W, H + 10, 0, 5,
                               static_cast<float>(background.GetWidth()),
                               static_cast<float>(background.GetHeight()));

        BrushObject brush;
        brush.CreateSolid(ToArgb(kPanelFill, 255, UseAlpha::Yes));
        // The white panel starts 10 pixels above the header band's bottom and ends at the footer's
        // top: with header 105, footer 25 and a 600-high window it covers y 95 to 575.
        graphics.FillRectangle(brush, 4, header - 10, W - 8, H - header - footer + 10);

        PenObject pen;
        pen.CreatePen(ToArgb(kPanelBorder, 255, UseAlpha::Yes), 1);
        graphics.DrawRectangle(pen, 4, header - 10, W - 9, H - header - footer + 9);
        pen.CreatePen(ToArgb(kOuterBorder, 255, UseAlpha::Yes), 1);
        graphics.DrawRectangle(pen, 0, 0, W - 1, H - 1);
        pen.CreatePen(ToArgb(kInnerBorder, 255, UseAlpha::Yes), 1);
        graphics.DrawRectangle(pen, 1, 1, W - 3, H - 3);
        pen.CreatePen(ToArgb(kTopHighlight, kTopHighlightAlpha, UseAlpha::Yes), 4);
        graphics.DrawRectangle(pen, 2, 2, W - 3, 4);

        // Icon and grip are decoded where they are drawn; both are tiny.
        ImageObject picture;
        picture.LoadFromBytes(WindowIcon());
        graphics.DrawImagePart(picture, 8, 5, 16, 16, 0, 0, static_cast<float>(picture.GetWidth()),
                               static_cast<float>(picture.GetHeight()));
        picture.LoadFromBytes(SizeGripImage());
        const ItemRect& close = state.CaptionSlot(1).rect;
        // The grip is placed from the close button's rectangle, not the window width: its left
        // edge is 7 pixels inside close's right edge, x 588 in a 600-wide window, and 14 pixels
        // below the footer's top.
        graphics.DrawImagePart(picture, static_cast<float>(close.x + close.width - kGripInset),
                               H - footer + 14, 9, 8, 0, 0, static_cast<float>(picture.GetWidth()),
                               static_cast<float>(picture.GetHeight()));

        BrushObject shadow;
        shadow.CreateSolid(ToArgb(kTextShadow, 255, UseAlpha::Yes));
        brush.CreateSolid(ToArgb(state.chromeTheme.textColour, 255, UseAlpha::Yes));
        FontObject font;
        font.CreateFromName(kFontFamily, kFontEmSize, kFontStyleRegular, kUnitWorld);
        StringFormatObject format;
        format.CreateFormat(kStringFormatMeasureTrailingSpaces, 0);
        DrawShadowedText(graphics, kTitle, font, shadow, brush, FloatRect{kTitleLeft + 1, 8, 500, 20},
                         FloatRect{kTitleLeft, 7, 500, 20}, format);

        for (const NavItem& item : state.navItems) {
            const float iconWidth = static_cast<float>(item.icon.GetWidth());
            const float iconHeight = static_cast<float>(item.icon.GetHeight());
            graphics.DrawImagePart(item.icon, static_cast<float>(item.rect.x),
                                   static_cast<float>(item.rect.y), iconWidth, iconHeight, 0, 0,
                                   iconWidth, iconHeight);
            // Labels draw their shadow at the stored layout and the text one pixel up and left of
            // it, in a 500 x 20 box instead of the stored zero size.
            graphics.DrawString(item.label, font, shadow, item.labelLayout, &format);
            graphics.DrawString(item.label, font, brush,
                                FloatRect{item.labelLayout.x - 1, item.labelLayout.y - 1, 500, 20},
                                &format);
        }

        font.CreateFromName(kFontFamily, kFontEmSize, kFontStyleRegular, kUnitWorld);
        format.CreateFormat(kStringFormatMeasureTrailingSpaces, 0);
        DrawShadowedText(graphics, kCreditLine, font, shadow, brush,
                         FloatRect{kCreditLeft + 1, H - footer + 8, 5000, 20},
                         FloatRect{kCreditLeft, H - footer + 7, 5000, 20}, format);

        devices.BitBlt(buffer.windowDc, 0, 0, w, h, buffer.backBufferDc, 0, 0);
    }

    // Caption buttons and the selected item are painted after the copy because PaintElement takes
    // their background from the back buffer filled just above.
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        PaintCaptionButton(chrome, slot, 0, UseFade::No);
    }
    for (int32_t position = 1; position <= state.NavCount(); ++position) {
        // Only the first Pressed item gets its overlay back; a Hover item keeps its state but is
        // shown without its overlay.
        if (state.navItems[position - 1].state == HoverState::Pressed) {
            PaintNavItem(chrome, position);
            break;
        }
    }
}

int32_t MinimumChromeWidth(const ChromeState& state) {
    FontObject font;
    font.CreateFromName(kFontFamily, kFontEmSize, kFontStyleRegular, kUnitWorld);
    // Without the font the text is drawn in nothing; the default font's width will do.
    const QFontMetricsF metrics(font.GetNativeHandle() != nullptr ? *font.GetNativeHandle() : QFont());
    const auto textRight = [&](float left, std::string_view text) {
        // A text's right end is its start, its shadow's one-pixel offset and its measured advance,
        // rounded up: a 100.2-pixel title from 24 gives 126.
        return static_cast<int32_t>(std::ceil(left + 1 + metrics.horizontalAdvance(
                                                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))));
    };
    // Caption slots and the grip stand at fixed distances from the right edge.
    int32_t captionRow = 0;
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        // At width 0 each slot's x is minus its offset from the right, so the largest negation is
        // the row's full reach, 167 for slot 5.
        captionRow = std::max(captionRow, -CaptionButtonRect(slot, 0).x);
    }
    const ItemRect close = CaptionButtonRect(1, 0);
    // Close's right edge at width 0 is -42 + 37 = -5, so the grip starts 12 pixels from the right
    // edge.
    const int32_t gripFromRight = -(close.x + close.width - kGripInset);
    // The title row needs its text, 4 pixels of air and the 167-pixel caption row; the credit row
    // needs its text, 4 pixels of air and the 12 pixels to the grip.
    int32_t width = textRight(kTitleLeft, kTitle) + kTextClearance + captionRow;
    width = std::max(width, textRight(kCreditLeft, kCreditLine) + kTextClearance + gripFromRight);
    // The navigation bar keeps on its right the margin it has on its left.
    if (!state.navItems.empty()) {
        const ItemRect& first = state.navItems.front().rect;
        const ItemRect& last = state.navItems.back().rect;
        // The first item's x is its left margin, 10, so two items, the last ending at 138, ask for
        // 148.
        width = std::max(width, last.x + last.width + first.x);
    }
    return width;
}

void ReleaseBackBuffer(Chrome& chrome) {
    BackBuffer& buffer = chrome.backBuffer;
    ChromeDevices& devices = chrome.platform->Devices();
    // Only a made buffer is unselected and deleted, the window DC is released on its own check,
    // and the zeroed record stops element paints until the next full repaint.
    if (buffer.backBufferDc != 0) {
        devices.SelectObject(buffer.backBufferDc, buffer.previousBitmap);
        devices.DeleteObject(buffer.backBufferBitmap);
        devices.DeleteDC(buffer.backBufferDc);
    }
    if (buffer.windowDc != 0) devices.ReleaseDC(buffer.windowDc);
    buffer = BackBuffer{};
}

void PaintCaptionButton(Chrome& chrome, int32_t index, int32_t fadeLevel, UseFade useFade) {
    const CaptionButton& button = chrome.state.CaptionSlot(index);
    // With fading only the low 8 bits of fadeLevel count, so 300 blends at 44.
    const uint8_t alpha = useFade != UseFade::No ? static_cast<uint8_t>(fadeLevel & 0xFF) : 255;
    PaintElement(chrome, button.rect, alpha, [&](GraphicsObject& graphics) {
        const ImageObject* picture = nullptr;
        switch (button.state) {
            case HoverState::Normal: picture = &button.normalImage; break;
            case HoverState::Hover: picture = &button.hoverImage; break;
            case HoverState::Pressed: picture = &button.pressedImage; break;
            default: return;
        }
        graphics.DrawImage(*picture, 0, 0, static_cast<float>(button.rect.width),
                           static_cast<float>(button.rect.height), kUnitPixel);
    });
}

void PaintNavItem(Chrome& chrome, int32_t position) {
    const NavItem& item = chrome.state.NavPosition(position);
    PaintElement(chrome, item.rect, 255, [&](GraphicsObject& graphics) {
        // A Normal item shows just the frame copied from the back buffer, icon and label included,
        // with no overlay.
        if (item.state != HoverState::Hover && item.state != HoverState::Pressed) return;
        ImageObject overlay;
        overlay.LoadFromBytes(item.state == HoverState::Hover ? NavHoverOverlay() : NavPressedOverlay());
        graphics.DrawImage(overlay, 0, 0, static_cast<float>(item.rect.width),
                           static_cast<float>(item.rect.height), kUnitPixel);
    });
}

}  // namespace quorvane
