/*
 * Implements the chrome's platform calls by passing each one to the frameless window, its page
 * container, the embedded browser, a set of timers or a program-wide helper. Paint records borrow
 * a window context from the window's devices between BeginPaint and EndPaint. Round-rect regions
 * are kept under handles made here. Each handle is used up by SetWindowRegion, so it works once.
 */
#include "window_chrome_platform.h"

#include <QUrl>
#include <QWebEngineView>

#include "drag_full_windows.h"
#include "frameless_window.h"
#include "page_container.h"
#include "program_end.h"
#include "round_rect_region.h"

namespace quorvane {

// Parenting to the window makes Qt delete this object with the window, and timers_ is parented to
// this object in turn.
WindowChromePlatform::WindowChromePlatform(FramelessWindow& window, PageContainer& pages,
                                           QWebEngineView& browser)
    : QObject(&window), window_(window), pages_(pages), browser_(browser), timers_(this) {}

ChromeDevices& WindowChromePlatform::Devices() { return window_.Devices(); }

WindowRect WindowChromePlatform::GetWindowRect() {
    const QRect frame = window_.frameGeometry();
    // WindowRect holds left, top, right and bottom, with right and bottom one past the frame: a
    // frame at (10, 20) of size 300 x 200 gives {10, 20, 310, 220}.
    return WindowRect{frame.left(), frame.top(), frame.left() + frame.width(),
                      frame.top() + frame.height()};
}

bool WindowChromePlatform::IsForegroundWindow() { return window_.isActiveWindow(); }

intptr_t WindowChromePlatform::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return window_.SendMessage(message, wParam, lParam);
}

// The paint structure holds a context on the window from one paint to the next.
void WindowChromePlatform::BeginPaint(PaintRecord& record) {
    // Each BeginPaint takes a new window context, so every BeginPaint needs its own EndPaint, or
    // the context stays open in the devices.
    record.paintDc = window_.Devices().GetDC();
    record.erase = false;
    // The paint area is always the whole window in logical pixels, and the background is never
    // erased.
    record.paintArea = WindowRect{0, 0, window_.width(), window_.height()};
}

void WindowChromePlatform::EndPaint(const PaintRecord& record) {
    // A zero context means none was taken, so nothing is released for it.
    if (record.paintDc != 0) window_.Devices().ReleaseDC(record.paintDc);
}

void WindowChromePlatform::SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> tick) {
    // Start stops any timer with the same id first, so calling again replaces the tick and
    // restarts the period.
    timers_.Start(id, periodMs, std::move(tick));
}

void WindowChromePlatform::KillTimer(uint32_t id) { timers_.Stop(id); }

void WindowChromePlatform::SetCursor(ChromeCursor cursor) {
    // A cursor value outside these three cases leaves the window's cursor as it is.
    switch (cursor) {
        case ChromeCursor::SizeWestEast: window_.setCursor(Qt::SizeHorCursor); break;
        case ChromeCursor::SizeNorthwestSoutheast: window_.setCursor(Qt::SizeFDiagCursor); break;
        case ChromeCursor::Arrow: window_.setCursor(Qt::ArrowCursor); break;
    }
}

uint32_t WindowChromePlatform::GetDragFullWindows() { return quorvane::GetDragFullWindows(); }

void WindowChromePlatform::SetDragFullWindows(uint32_t enabled) {
    quorvane::SetDragFullWindows(enabled);
}

void WindowChromePlatform::TrackMouseLeave() { window_.RequestLeaveMessage(); }

RegionHandle WindowChromePlatform::CreateRoundRectRegion(int32_t left, int32_t top, int32_t right,
                                                         int32_t bottom, int32_t cornerWidth,
                                                         int32_t cornerHeight) {
    QRegion region = RoundRectRegion(left, top, right, bottom, cornerWidth, cornerHeight);
    // An empty region gives handle 0, which SetWindowRegion never finds because handles start at
    // 1.
    if (region.isEmpty()) return 0;
    // Handles count up and are never reused within this object's life.
    const RegionHandle handle = nextRegion_++;
    regions_[handle] = std::move(region);
    return handle;
}

bool WindowChromePlatform::SetWindowRegion(RegionHandle region, bool redraw) {
    const auto it = regions_.find(region);
    // An unknown handle, or one already applied, returns false and leaves the window's mask
    // unchanged.
    if (it == regions_.end()) return false;
    window_.setMask(it->second);
    // The region is dropped once it is the mask. Regions made but never applied stay in regions_
    // until this object is destroyed.
    regions_.erase(it);
    if (redraw) window_.update();
    return true;
}

void WindowChromePlatform::MinimiseWindow() {
    // A hidden window is left hidden rather than minimised.
    if (window_.isVisible()) window_.showMinimized();
}

void WindowChromePlatform::EndProgram() { quorvane::EndProgram(); }

void WindowChromePlatform::PlacePageContainer(int32_t left, int32_t top, int32_t width,
                                              int32_t height) {
    pages_.setGeometry(left, top, width, height);
}

void WindowChromePlatform::SetCurrentPage(int32_t page) { pages_.setCurrentIndex(page); }

void WindowChromePlatform::NavigateBrowser(std::string_view address) {
    // The explicit length means the view need not end in a null character; the bytes are read as
    // UTF-8.
    browser_.setUrl(QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))));
}

}  // namespace quorvane
