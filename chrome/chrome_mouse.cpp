/*
 * Turns pointer messages into state changes of the shared chrome model and repaints of the
 * affected elements. Moves update hover states and the resize zone, a press marks a caption button
 * or navigation item Pressed or hands a free press to the system's move and size loops, and the
 * release acts on what is pressed under the pointer. Move, press and release ignore buttons and
 * items while another window is in the foreground.
 */
#include "chrome_mouse.h"

#include "caption_commands.h"
#include "chrome.h"
#include "chrome_layout.h"
#include "chrome_painting.h"
#include "hover_timer.h"
#include "window_messages.h"

namespace quorvane {

namespace {

// Makes `pressed` the one selected item: it is repainted only when its state changes, while every
// other item is reset to Normal and repainted whether or not it changed.
void PressNavItem(Chrome& chrome, int32_t pressed) {
    NavItem& item = chrome.state.NavPosition(pressed);
    if (item.state != HoverState::Pressed) {
        item.state = HoverState::Pressed;
        PaintNavItem(chrome, pressed);
    }
    for (int32_t other = 1; other <= chrome.state.NavCount(); ++other) {
        if (other == pressed) continue;
        chrome.state.NavPosition(other).state = HoverState::Normal;
        PaintNavItem(chrome, other);
    }
}

// Drags the window, or sizes it from the zone under the press, through the system's
// loops; the system draws an outline meanwhile, and the user's setting is put back.
void MoveOrResizeWindow(Chrome& chrome) {
    ChromePlatform& platform = *chrome.platform;
    const uint32_t savedDragFullWindows = platform.GetDragFullWindows();
    // The show-contents-while-dragging setting is switched off for the system loop; the saved
    // value is written back afterwards even when it was already 0.
    if (savedDragFullWindows != 0) platform.SetDragFullWindows(0);
    SetZoneCursor(chrome);
    // BeginZoneResize sends nothing outside a zone, so a press away from the edges reaches only
    // the caption message below, which moves the window.
    BeginZoneResize(chrome);
    platform.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
    platform.SetDragFullWindows(savedDragFullWindows);
}

}  // namespace

bool PointInItem(const ItemRect& rect, int32_t x, int32_t y) {
    return rect.x <= x && x <= rect.x + rect.width && rect.y <= y && y <= rect.y + rect.height;
}

ResizeZone ResizeZoneAt(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight) {
    // In an 800 x 600 window the right-edge band is x above 796 with y from 11 to 589.
    if (x > windowWidth - 4 && y > 10 && y < windowHeight - 10) return ResizeZone::RightEdge;
    // In that window the corner is x above 790 and y above 591; at the right edge, y 590 and 591
    // belong to neither zone.
    if (x > windowWidth - 10 && y > windowHeight - 9) return ResizeZone::BottomRight;
    return ResizeZone::None;
}

void OnChromeMouseMove(Chrome& chrome, int32_t x, int32_t y) {
    ChromePlatform& platform = *chrome.platform;
    ChromeState& state = chrome.state;
    if (platform.IsForegroundWindow()) {
        const int32_t count = state.NavCount();
        for (int32_t position = 1; position <= count; ++position) {
            NavItem& item = state.NavPosition(position);
            const bool hit = PointInItem(item.rect, x, y);
            if (hit && item.state == HoverState::Normal) {
                item.state = HoverState::Hover;
                PaintNavItem(chrome, position);
            } else if (!hit && item.state == HoverState::Hover) {
                item.state = HoverState::Normal;
                PaintNavItem(chrome, position);
            }
        }
        for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
            CaptionButton& button = state.CaptionSlot(slot);
            const bool hit = PointInItem(button.rect, x, y);
            if (hit && button.state == HoverState::Normal) {
                button.state = HoverState::Hover;
                // Only slots past kLastFadingSlot are painted at once; for every newly hovered
                // slot the hover tick count is reset to 0 and the hover timer started.
                if (slot > kLastFadingSlot) PaintCaptionButton(chrome, slot, 0, UseFade::No);
                chrome.input.hoverTicks = 0;
                StartHoverTimer(chrome);
            } else if (!hit && button.state == HoverState::Hover) {
                button.state = HoverState::Normal;
                PaintCaptionButton(chrome, slot, 0, UseFade::No);
            }
        }
    }
    // The zone is recomputed on every move, foreground or not, and a later press reads it; outside
    // a zone the cursor is not set here at all.
    chrome.input.resizeZone = ResizeZoneAt(x, y, WindowWidth(platform), WindowHeight(platform));
    if (chrome.input.resizeZone != ResizeZone::None) SetZoneCursor(chrome);
}

void SetZoneCursor(Chrome& chrome) {
    switch (chrome.input.resizeZone) {
        case ResizeZone::RightEdge: chrome.platform->SetCursor(ChromeCursor::SizeWestEast); break;
        case ResizeZone::BottomRight: chrome.platform->SetCursor(ChromeCursor::SizeNorthwestSoutheast); break;
        default: chrome.platform->SetCursor(ChromeCursor::Arrow); break;
    }
}

void OnChromeButtonDown(Chrome& chrome, int32_t x, int32_t y) {
    bool freePress = true;
    if (!chrome.platform->IsForegroundWindow()) return;
    ChromeState& state = chrome.state;
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        CaptionButton& button = state.CaptionSlot(slot);
        // A press on a button already Pressed does not count as taken, so unless an item is hit it
        // falls through to moving the window.
        if (PointInItem(button.rect, x, y) && button.state != HoverState::Pressed) {
            freePress = false;
            button.state = HoverState::Pressed;
            PaintCaptionButton(chrome, slot, 0, UseFade::No);
            break;
        }
    }
    // Items 64 apart with inclusive edges share a column: x 74 hits positions 1 and 2, and
    // position 2, pressed last, ends up the selected one.
    for (int32_t position = 1; position <= state.NavCount(); ++position) {
        if (!PointInItem(state.NavPosition(position).rect, x, y)) continue;
        PressNavItem(chrome, position);
        freePress = false;
    }
    if (freePress) MoveOrResizeWindow(chrome);
}

void BeginZoneResize(Chrome& chrome) {
    switch (chrome.input.resizeZone) {
        case ResizeZone::RightEdge: chrome.platform->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, 0); break;
        case ResizeZone::BottomRight: chrome.platform->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0); break;
        default: break;
    }
}

void OnChromeButtonUp(Chrome& chrome, int32_t x, int32_t y) {
    ChromePlatform& platform = *chrome.platform;
    if (!platform.IsForegroundWindow()) return;
    ChromeState& state = chrome.state;
    bool pageSwitched = false;
    for (int32_t position = 1; position <= state.NavCount(); ++position) {
        const NavItem& item = state.NavPosition(position);
        // Items stay Pressed after a release, so releasing over the selected item switches to its
        // page again even when this press did not start on it.
        if (PointInItem(item.rect, x, y) && item.state == HoverState::Pressed) {
            SwitchPage(chrome, position);
            pageSwitched = true;
            break;
        }
    }
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        CaptionButton& button = state.CaptionSlot(slot);
        // A pressed button is put back to Normal and repainted before its command runs; releasing
        // away from it runs no command.
        if (button.state != HoverState::Pressed) continue;
        button.state = HoverState::Normal;
        PaintCaptionButton(chrome, slot, 0, UseFade::No);
        if (PointInItem(button.rect, x, y)) {
            // After close the window may be gone, so nothing more is done to it.
            if (RunCaptionCommand(chrome, slot)) return;
            break;
        }
    }
    // A page switch skips the full repaint; otherwise the sent WM_PAINT redraws the whole chrome
    // before this returns.
    if (!pageSwitched) platform.SendMessage(WM_PAINT, 0, 0);
}

void OnChromeMouseLeave(Chrome& chrome) {
    ChromeState& state = chrome.state;
    for (int32_t position = 1; position <= state.NavCount(); ++position) {
        if (state.NavPosition(position).state != HoverState::Hover) continue;
        state.NavPosition(position).state = HoverState::Normal;
        PaintNavItem(chrome, position);
    }
    for (int32_t slot = 1; slot <= kCaptionButtonCount; ++slot) {
        if (state.CaptionSlot(slot).state != HoverState::Hover) continue;
        state.CaptionSlot(slot).state = HoverState::Normal;
        PaintCaptionButton(chrome, slot, 0, UseFade::No);
    }
}

}  // namespace quorvane
