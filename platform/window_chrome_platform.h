/*
 * Declares the Qt implementation of ChromePlatform for one frameless window. It holds references
 * to the window, the window's page container and its browser, all of which must outlive it. It
 * owns the timers and the regions that have been made but not yet applied.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <map>

#include "chrome_platform.h"
#include "window_timers.h"

class QWebEngineView;

namespace quorvane {

class FramelessWindow;
class PageContainer;

// The chrome's window system: one frameless window with its page container and
// embedded browser. It belongs to the window and dies with it.
class WindowChromePlatform : public QObject, public ChromePlatform {
public:
    WindowChromePlatform(FramelessWindow& window, PageContainer& pages, QWebEngineView& browser);

    ChromeDevices& Devices() override;
    WindowRect GetWindowRect() override;
    bool IsForegroundWindow() override;
    intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void BeginPaint(PaintRecord& record) override;
    void EndPaint(const PaintRecord& record) override;
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> tick) override;
    void KillTimer(uint32_t id) override;
    void SetCursor(ChromeCursor cursor) override;
    uint32_t GetDragFullWindows() override;
    void SetDragFullWindows(uint32_t enabled) override;
    void TrackMouseLeave() override;
    RegionHandle CreateRoundRectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                       int32_t cornerWidth, int32_t cornerHeight) override;
    bool SetWindowRegion(RegionHandle region, bool redraw) override;
    void MinimiseWindow() override;
    void EndProgram() override;
    void PlacePageContainer(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetCurrentPage(int32_t page) override;
    void NavigateBrowser(std::string_view address) override;

private:
    // These are not owned. The window is also the QObject parent, so this object never outlives
    // it.
    FramelessWindow& window_;
    PageContainer& pages_;
    QWebEngineView& browser_;
    // The timers are a child QObject of this object, so they stop firing when it is destroyed.
    WindowTimers timers_;
    // Regions made and not yet given to the window.
    std::map<RegionHandle, QRegion> regions_;
    // Zero stands for no region, so numbering starts at 1.
    RegionHandle nextRegion_ = 1;
};

}  // namespace quorvane
