#pragma once

#include <gtest/gtest.h>

#include "caption_commands.h"
#include "chrome.h"
#include "chrome_setup.h"
#include "embedded_resources.h"
#include "fake_chrome_platform.h"

namespace quorvane::test {

// A chrome set up as the program's start-up leaves it, on a fake window of the design
// size; the window procedure is in place, nothing has been painted yet.
inline void SetUpChromeOnFakeWindow(Chrome& chrome, FakeChromePlatform& platform) {
    platform.chrome = &chrome;
    chrome.platform = &platform;
    chrome.state = CreateChromeState();
    SetUpProgramChrome(chrome);
}

class ChromeTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpChromeOnFakeWindow(chrome, platform); }

    // Laid out and painted once, as after the window's first WM_SIZE; records cleared.
    void LayOut() {
        platform.SendMessage(WM_SIZE, 0, 0);
        Forget();
    }
    void Forget() {
        platform.sent.clear();
        platform.devices.blends.clear();
        platform.cursors.clear();
        platform.timerStarts.clear();
    }
    void Send(uint32_t message, int32_t x, int32_t y) {
        platform.SendMessage(message, 0, PackPointParam(x, y));
    }
    // The window rectangles that element repaints blended onto, in order.
    std::vector<QRect> BlendedRects() const {
        std::vector<QRect> rects;
        for (const Blend& blend : platform.devices.blends) rects.push_back(blend.rect);
        return rects;
    }
    static QRect Rect(const ItemRect& r) { return QRect(r.x, r.y, r.width, r.height); }
    QRect SlotRect(int32_t slot) const { return Rect(chrome.state.CaptionSlot(slot).rect); }
    QRect NavRect(int32_t position) { return Rect(chrome.state.NavPosition(position).rect); }
    HoverState SlotState(int32_t slot) const { return chrome.state.CaptionSlot(slot).state; }
    HoverState NavState(int32_t position) { return chrome.state.NavPosition(position).state; }

    FakeChromePlatform platform;
    Chrome chrome;
};

}  // namespace quorvane::test
