/*
 * Stands in for the chrome's window system in tests: FakeChromePlatform answers each
 * ChromePlatform request from fields a test sets, and appends each request to a vector or counter
 * the test reads back. Drawing goes through RecordingDevices, whose device contexts find the
 * OffscreenSurface `window` through a lambda over `this`, so the surface Resize puts in its place
 * is what later paints reach. Once `chrome` is set, SendMessage feeds each message back into
 * HandleChromeMessage, so messages the chrome sends to itself are both recorded and acted on.
 * Timers are stored callbacks that run only when a test calls Tick.
 */
#pragma once

// The chrome's window system without a window: a retained surface of the window's size
// drawn through the real device contexts, and a record of every other request.

#include <QRect>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "chrome.h"
#include "chrome_layout.h"
#include "chrome_window_proc.h"
#include "offscreen_surface.h"
#include "surface_devices.h"
#include "window_messages.h"

namespace quorvane::test {

// Defaulted equality lets a test compare whole records, as in EXPECT_EQ(sent[1],
// SentMessage{...}).
struct SentMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

// The destination rectangle and constant alpha of one blend onto the window.
struct Blend {
    QRect rect;
    int alpha;
};

// The real blits, with every blend onto the window noted.
class RecordingDevices : public SurfaceDevices {
public:
    using SurfaceDevices::SurfaceDevices;
    std::vector<Blend> blends;

    bool AlphaBlend(DcHandle destination, int32_t x, int32_t y, int32_t width, int32_t height,
                    DcHandle source, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight, uint8_t constantAlpha) override {
        // Noted before the real blend runs, so a blend that fails is still recorded.
        blends.push_back(Blend{QRect(x, y, width, height), constantAlpha});
        return SurfaceDevices::AlphaBlend(destination, x, y, width, height, source, sourceX, sourceY,
                                          sourceWidth, sourceHeight, constantAlpha);
    }
};

// The arguments of one CreateRoundRectRegion call, compared field by field.
struct RegionRequest {
    int32_t left, top, right, bottom, cornerWidth, cornerHeight;
    friend bool operator==(const RegionRequest&, const RegionRequest&) = default;
};

class FakeChromePlatform : public ChromePlatform {
public:
    // `devicePixelRatio` stands for the density of the window's screen.
    explicit FakeChromePlatform(int32_t width = 564, int32_t height = 633, qreal devicePixelRatio = 1)
        : window(width, height, devicePixelRatio), width_(width), height_(height) {}
    // The devices reach the window through `this`; a copy would reach the original's.
    FakeChromePlatform(const FakeChromePlatform&) = delete;
    FakeChromePlatform& operator=(const FakeChromePlatform&) = delete;

    // The chrome whose window procedure the window's messages run through.
    Chrome* chrome = nullptr;

    OffscreenSurface window;
    // Declared after `window`, so the surface exists when the devices are built. The lambda reads
    // `window` on each call, so it follows Resize's replacement.
    RecordingDevices devices{[this] { return &window; }, nullptr};
    bool foreground = true;
    std::vector<SentMessage> sent;
    // One callback per id: a second SetTimer with the same id replaces the callback, while
    // timerStarts keeps every start.
    std::map<uint32_t, std::function<void()>> timers;
    std::vector<std::pair<uint32_t, uint32_t>> timerStarts;  // id, period
    std::vector<ChromeCursor> cursors;
    uint32_t dragFullWindows = 1;
    std::vector<uint32_t> dragSettingsWritten;
    int leaveRequests = 0;
    bool regionFails = false;
    std::vector<RegionRequest> regions;
    int minimised = 0;
    int ended = 0;
    QRect pageContainer;
    std::vector<int32_t> pages;
    std::vector<std::string> addresses;

    // Keeps the old device pixel ratio. The new surface starts blank, and the old surface's
    // drawing is lost.
    void Resize(int32_t width, int32_t height) {
        width_ = width;
        height_ = height;
        window = OffscreenSurface(width, height, window.devicePixelRatio());
    }

    // Fires the timer as the message loop would.
    bool Tick(uint32_t id) {
        const auto it = timers.find(id);
        // No entry means the timer was never set or has been killed. Returning false lets `while
        // (Tick(id))` stop once the timer stops itself.
        if (it == timers.end()) return false;
        // Copied before the call, because a tick that kills its own timer erases the map entry.
        // Calling through the entry would run a destroyed function.
        const std::function<void()> tick = it->second;
        tick();
        return true;
    }

    ChromeDevices& Devices() override { return devices; }
    // The window sits at (50, 50) on screen; at the default 564 x 633 this gives {50, 50, 614,
    // 683}.
    WindowRect GetWindowRect() override { return WindowRect{50, 50, 50 + width_, 50 + height_}; }
    bool IsForegroundWindow() override { return foreground; }
    intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        sent.push_back(SentMessage{message, wParam, lParam});
        // Without a chrome the message is only recorded. The result is always 0, whatever the
        // chrome does.
        if (chrome != nullptr) HandleChromeMessage(*chrome, message, wParam, lParam);
        return 0;
    }
    void BeginPaint(PaintRecord& record) override { record.paintDc = devices.GetDC(); }
    void EndPaint(const PaintRecord& record) override {
        // A paint record that never got a DC releases nothing.
        if (record.paintDc != 0) devices.ReleaseDC(record.paintDc);
    }
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> tick) override {
        timers[id] = std::move(tick);
        timerStarts.emplace_back(id, periodMs);
    }
    void KillTimer(uint32_t id) override { timers.erase(id); }
    void SetCursor(ChromeCursor cursor) override { cursors.push_back(cursor); }
    uint32_t GetDragFullWindows() override { return dragFullWindows; }
    void SetDragFullWindows(uint32_t enabled) override {
        dragFullWindows = enabled;
        dragSettingsWritten.push_back(enabled);
    }
    void TrackMouseLeave() override { ++leaveRequests; }
    RegionHandle CreateRoundRectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                       int32_t cornerWidth, int32_t cornerHeight) override {
        regions.push_back(RegionRequest{left, top, right, bottom, cornerWidth, cornerHeight});
        // A failing region is still recorded in `regions`. Its 0 handle then makes SetWindowRegion
        // fail too, so regionFails makes the whole region step fail.
        return regionFails ? 0 : 1;
    }
    bool SetWindowRegion(RegionHandle region, bool) override { return region != 0; }
    void MinimiseWindow() override { ++minimised; }
    void EndProgram() override { ++ended; }
    void PlacePageContainer(int32_t left, int32_t top, int32_t width, int32_t height) override {
        pageContainer = QRect(left, top, width, height);
    }
    void SetCurrentPage(int32_t page) override { pages.push_back(page); }
    void NavigateBrowser(std::string_view address) override { addresses.emplace_back(address); }

private:
    // The size GetWindowRect reports, set at construction and by Resize.
    int32_t width_;
    int32_t height_;
};

}  // namespace quorvane::test
