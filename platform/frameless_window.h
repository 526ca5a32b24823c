#pragma once

#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <memory>

#include "offscreen_surface.h"
#include "surface_devices.h"
#include "window_messages.h"

namespace quorvane {

class MoveResizeLoop;

// A top-level window without system caption or frame: its client area is its whole
// rectangle, and the program draws its own caption and borders.
//
// It behaves as a window with a procedure: Qt's events on the window's own surface become
// messages (size, activation, paint, left-button mouse, leave) handed to the installed
// procedure, which can be replaced by one that hands them on. Events that land on child
// controls stay with the controls. What the procedures draw goes into a retained
// surface of the window's size and pixel density, which the window shows pixel for
// pixel; the procedures' coordinates stay window (logical) pixels at any density.
class FramelessWindow : public QWidget {
public:
    FramelessWindow(const QString& name, const QRect& geometry, const QString& title);
    ~FramelessWindow() override;

    WindowHandle Handle() { return this; }
    static FramelessWindow* FromHandle(WindowHandle window) { return static_cast<FramelessWindow*>(window); }

    // Installs `procedure` and returns the one it replaces, which it must hand on to.
    [[nodiscard]] WindowProc SetWindowProc(WindowProc procedure);
    // Runs the message through the installed procedure and returns its result.
    intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    SurfaceDevices& Devices() { return devices_; }
    OffscreenSurface& Surface() { return *surface_; }

    // One WM_MOUSELEAVE when the pointer next leaves the window's own surface.
    void RequestLeaveMessage() { leaveRequested_ = true; }

    // Sizing and moving as the window's own procedure runs them for WM_NCLBUTTONDOWN.
    static intptr_t BaseWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The window's own surface is under `point` (not a child control, not outside).
    bool OwnSurfaceAt(QPoint point) const;
    void SendLeaveIfRequested();
    void SurfaceDrawn(const QRect& rect);
    // A retained surface of `size` at the window's current density, holding what the
    // old one showed; nothing of it counts as drawn since last shown.
    void ReplaceSurface(QSize size);
    // Moves or sizes the window for a hit-test code while the left button is held.
    void RunMoveResize(uintptr_t hitTest);

    WindowProc procedure_ = BaseWindowProc;
    std::unique_ptr<OffscreenSurface> surface_;
    SurfaceDevices devices_;
    // Parts of the surface drawn since they were last shown; showing them needs no
    // repaint through the procedure.
    QRegion drawnRegion_;
    bool painting_ = false;
    bool leaveRequested_ = false;
    bool leftButtonDown_ = false;
    MoveResizeLoop* moveResizeLoop_ = nullptr;
};

}  // namespace quorvane
