#include "frameless_window.h"

#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
#include <utility>

#include "control_placement.h"
#include "move_resize_loop.h"

namespace quorvane {

namespace {

intptr_t PointParam(QPoint point) { return PackPointParam(point.x(), point.y()); }

}  // namespace

FramelessWindow::FramelessWindow(const QString& name, const QRect& geometry, const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      devices_([this] { return surface_.get(); }, [this](const QRect& rect) { SurfaceDrawn(rect); }) {
    PlaceControl(this, name, geometry);
    surface_ = std::make_unique<OffscreenSurface>(geometry.width(), geometry.height(), devicePixelRatioF());
    setWindowTitle(title);
    setMouseTracking(true);
    // The retained surface covers every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

FramelessWindow::~FramelessWindow() {
    // Events that Qt sends while tearing the window down reach no procedure.
    procedure_ = nullptr;
}

WindowProc FramelessWindow::SetWindowProc(WindowProc procedure) {
    return std::exchange(procedure_, std::move(procedure));
}

intptr_t FramelessWindow::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A procedure may install another while it handles a message; the running one must
    // live until it returns.
    const WindowProc procedure = procedure_;
    return procedure ? procedure(Handle(), message, wParam, lParam) : 0;
}

intptr_t FramelessWindow::BaseWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                         intptr_t) {
    if (message == WM_NCLBUTTONDOWN) FromHandle(window)->RunMoveResize(wParam);
    return 0;
}

void FramelessWindow::RunMoveResize(uintptr_t hitTest) {
    // The system's loops end at once when the button is already up, as after a resize
    // that the release finished.
    if (!leftButtonDown_) return;
    Qt::Edges edges;
    MoveResizeLoop::Mode mode = MoveResizeLoop::Mode::Move;
    if (hitTest == HTRIGHT) {
        edges = Qt::RightEdge;
        mode = MoveResizeLoop::Mode::SizeRight;
    } else if (hitTest == HTBOTTOMRIGHT) {
        edges = Qt::RightEdge | Qt::BottomEdge;
        mode = MoveResizeLoop::Mode::SizeBottomRight;
    } else if (hitTest != HTCAPTION) {
        return;
    }
    QWindow* native = windowHandle();
    const bool system = native != nullptr && (mode == MoveResizeLoop::Mode::Move
                                                  ? native->startSystemMove()
                                                  : native->startSystemResize(edges));
    if (!system) {
        MoveResizeLoop loop(*this, mode, QCursor::pos());
        moveResizeLoop_ = &loop;
        loop.Run();
        moveResizeLoop_ = nullptr;
    }
    // The window manager takes the release for itself; our own loop has seen it.
    leftButtonDown_ = false;
    // The loop may end over a control, which shows its own cursor from now on.
    if (!OwnSurfaceAt(mapFromGlobal(QCursor::pos()))) unsetCursor();
}

bool FramelessWindow::OwnSurfaceAt(QPoint point) const {
    return rect().contains(point) && childAt(point) == nullptr;
}

void FramelessWindow::SendLeaveIfRequested() {
    if (!leaveRequested_) return;
    leaveRequested_ = false;
    SendMessage(WM_MOUSELEAVE, 0, 0);
}

bool FramelessWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate: SendMessage(WM_ACTIVATE, WA_ACTIVE, 0); break;
        case QEvent::WindowDeactivate: SendMessage(WM_ACTIVATE, WA_INACTIVE, 0); break;
        case QEvent::Leave: SendLeaveIfRequested(); break;
        case QEvent::ChildAdded:
            // Entering a child control leaves the window's own surface.
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            break;
        default: break;
    }
    return QWidget::event(event);
}

bool FramelessWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        SendLeaveIfRequested();
        // A cursor the procedure set is for the window's own surface; the controls
        // would inherit it and show it as their own.
        if (moveResizeLoop_ == nullptr) unsetCursor();
    }
    return QWidget::eventFilter(watched, event);
}

void FramelessWindow::SurfaceDrawn(const QRect& rect) {
    drawnRegion_ += rect;
    // While painting, the paint shows what it covers and asks again for the rest.
    if (!painting_) update(rect);
}

void FramelessWindow::ReplaceSurface(QSize size) {
    auto replacement = std::make_unique<OffscreenSurface>(size.width(), size.height(), devicePixelRatioF());
    if (!replacement->pixels().isNull() && !surface_->pixels().isNull()) {
        // Both images carry their density, so the old pixels land at the same window
        // pixels until the procedure paints again.
        QPainter painter(&replacement->pixels());
        painter.drawImage(0, 0, surface_->pixels());
    }
    surface_ = std::move(replacement);
    drawnRegion_ = QRegion();
}

void FramelessWindow::paintEvent(QPaintEvent* event) {
    const QRegion area = event->region();
    // On a screen of another density the chrome is drawn anew at that density; the
    // empty drawn region makes this paint an exposure of the whole window.
    if (surface_->devicePixelRatio() != devicePixelRatioF()) ReplaceSurface(size());
    // What nobody has drawn for us is an exposure: the procedure repaints it.
    if (!(area - drawnRegion_).isEmpty()) {
        painting_ = true;
        SendMessage(WM_PAINT, 0, 0);
        painting_ = false;
    }
    QPainter painter(this);
    // The surface has the window's density: each device pixel is shown as it is.
    for (const QRect& rect : area) {
        painter.drawImage(QRectF(rect), surface_->pixels(), QRectF(surface_->DeviceRect(rect)));
    }
    drawnRegion_ -= area;
    if (!drawnRegion_.isEmpty()) update(drawnRegion_);
}

void FramelessWindow::resizeEvent(QResizeEvent* event) {
    ReplaceSurface(event->size());
    QWidget::resizeEvent(event);
    SendMessage(WM_SIZE, 0, PackPointParam(event->size().width(), event->size().height()));
}

void FramelessWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A newly shown window comes to the foreground, also where no window manager
    // would give it the focus.
    activateWindow();
}

void FramelessWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !OwnSurfaceAt(point)) return QWidget::mousePressEvent(event);
    // A click brings the window to the foreground, as without a window manager nothing
    // else does. The press that activates a window is a press on the foreground window:
    // the system's answer to the request comes only after this press, so the
    // application takes the window as active at once, and its activation message goes
    // before the press.
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    leftButtonDown_ = true;
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
}

void FramelessWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (moveResizeLoop_ != nullptr) {
        moveResizeLoop_->ButtonReleased();
        return;
    }
    leftButtonDown_ = false;
    const QPoint point = event->position().toPoint();
    // A release outside the window belongs to whatever is there, not to this window.
    if (OwnSurfaceAt(point)) SendMessage(WM_LBUTTONUP, 0, PointParam(point));
}

void FramelessWindow::mouseMoveEvent(QMouseEvent* event) {
    if (moveResizeLoop_ != nullptr) {
        moveResizeLoop_->PointerMoved(event->globalPosition().toPoint());
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!OwnSurfaceAt(point)) return QWidget::mouseMoveEvent(event);
    // The window's default cursor comes back on every move unless the procedure sets
    // another, as the system's cursor request before each move does.
    unsetCursor();
    SendMessage(WM_MOUSEMOVE, leftButtonDown_ ? MK_LBUTTON : 0, PointParam(point));
}

}  // namespace quorvane
