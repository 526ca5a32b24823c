// The window layer under the chrome: messages from Qt's events, exposure, cursors and
// activation, our own move and size loop, the timers and the rounded outline.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>
#include <vector>

#include "frameless_window.h"
#include "move_resize_loop.h"
#include "round_rect_region.h"
#include "window_timers.h"

namespace quorvane {
namespace {

// One message as the procedure received it; the defaulted equality lets whole sequences be
// compared.
struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    friend bool operator==(const Received&, const Received&) = default;
};
// Shared by every RecordingProc call in every test here; each test clears it once its setup is
// done.
std::vector<Received> received;

// Records every message and answers 0 to each.
intptr_t RecordingProc(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    received.push_back(Received{message, wParam, lParam});
    return 0;
}

void SendMouse(QWidget& window, QEvent::Type type, QPoint point) {
    // A release reports no buttons still held; a press reports the left button down.
    QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

TEST(FramelessWindowTest, OwnSurfaceEventsBecomeMessagesAndChildrenKeepTheirs) {
    FramelessWindow window(QStringLiteral("w"), QRect(0, 0, 200, 100), QStringLiteral("t"));
    // The child is owned by the window and covers x 100 to 149, y 50 to 79.
    auto* child = new QWidget(&window);
    child->setGeometry(100, 50, 50, 30);
    // SetWindowProc hands back the procedure it replaced, which must be the window's own
    // BaseWindowProc.
    const WindowProc replaced = window.SetWindowProc(RecordingProc);
    ASSERT_NE(replaced.target<decltype(&FramelessWindow::BaseWindowProc)>(), nullptr);
    EXPECT_EQ(*replaced.target<decltype(&FramelessWindow::BaseWindowProc)>(), &FramelessWindow::BaseWindowProc);
    // Cleared after installing the recorder so only the events below count.
    received.clear();

    // No message is expected for this press: it belongs to the child, and it does not activate the
    // window either.
    SendMouse(window, QEvent::MouseButtonPress, QPoint(120, 60));  // on the child
    SendMouse(window, QEvent::MouseButtonPress, QPoint(30, 7));
    SendMouse(window, QEvent::MouseButtonRelease, QPoint(31, 8));
    // Also not expected: x 250 lies beyond the 200-wide window.
    SendMouse(window, QEvent::MouseButtonRelease, QPoint(250, 8));  // outside the window
    // The resize is sent directly; it yields one WM_SIZE with the new size packed like a point,
    // (300, 150).
    QResizeEvent resize(QSize(300, 150), QSize(200, 100));
    QApplication::sendEvent(&window, &resize);

    // The first press activates the window.
    const std::vector<Received> expected{{WM_ACTIVATE, WA_ACTIVE, 0},
                                         {WM_LBUTTONDOWN, MK_LBUTTON, PackPointParam(30, 7)},
                                         {WM_LBUTTONUP, 0, PackPointParam(31, 8)},
                                         {WM_SIZE, 0, PackPointParam(300, 150)}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(window.Surface().width(), 300) << "the retained surface follows the size";
}

// A shown window with a child control over part of it, its messages recorded.
class ShownWindowTest : public ::testing::Test {
protected:
    // The window is shown and made active, and pending events are handled, before the recorder
    // goes in, so those startup messages never reach received.
    ShownWindowTest() {
        child = new QWidget(&window);
        child->setGeometry(100, 50, 50, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        static_cast<void>(window.SetWindowProc(RecordingProc));
        received.clear();
    }
    void Send(QObject& target, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(&target, &event);
    }
    std::vector<uint32_t> Messages() const {
        std::vector<uint32_t> messages;
        for (const Received& r : received) messages.push_back(r.message);
        return messages;
    }

    // Declared before child, so the window exists when the constructor body parents the child to
    // it.
    FramelessWindow window{QStringLiteral("w"), QRect(0, 0, 200, 100), QStringLiteral("t")};
    QWidget* child;
};

TEST_F(ShownWindowTest, LeaveIsReportedOncePerRequestAlsoWhenEnteringAControl) {
    // One WM_MOUSELEAVE per request; entering the child counts as leaving the window's own
    // surface.
    window.RequestLeaveMessage();
    Send(window, QEvent::Leave);
    Send(window, QEvent::Leave);  // not asked for again
    window.RequestLeaveMessage();
    Send(*child, QEvent::Enter);
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_MOUSELEAVE, WM_MOUSELEAVE}));
}

TEST_F(ShownWindowTest, ActivationAndDeactivationBecomeActivateMessages) {
    // Deactivation maps to WA_INACTIVE, activation to WA_ACTIVE, both with lParam 0.
    Send(window, QEvent::WindowDeactivate);
    Send(window, QEvent::WindowActivate);
    const std::vector<Received> expected{{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_ACTIVATE, WA_ACTIVE, 0}};
    EXPECT_EQ(received, expected);
}

TEST_F(ShownWindowTest, FirstPressOnAnInactiveWindowArrivesActivatedAfterItsActivation) {
    QWidget other;
    other.show();
    // Another window takes the activation so the press below lands on an inactive window.
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(window.isActiveWindow());
    received.clear();
    // Static so the lambda, which captures nothing, can still set it.
    static bool activeAtPress = false;
    static_cast<void>(window.SetWindowProc([](WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        // Notes whether the window is already active at the moment WM_LBUTTONDOWN reaches the
        // procedure.
        if (message == WM_LBUTTONDOWN) activeAtPress = FramelessWindow::FromHandle(handle)->isActiveWindow();
        return RecordingProc(handle, message, wParam, lParam);
    }));
    SendMouse(window, QEvent::MouseButtonPress, QPoint(30, 7));
    // The activation message comes first, then the press.
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_ACTIVATE, WM_LBUTTONDOWN}));
    EXPECT_EQ(received.front().wParam, WA_ACTIVE);
    EXPECT_TRUE(activeAtPress) << "the chrome sees a press on the foreground window";
}

TEST_F(ShownWindowTest, AResizeCursorStaysOnTheWindowsOwnSurface) {
    // As the chrome does near a resize edge: the cursor is set on the window.
    static_cast<void>(window.SetWindowProc([](WindowHandle handle, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        // Sets the cursor on the window itself, not on any control under the pointer.
        if (message == WM_MOUSEMOVE) FramelessWindow::FromHandle(handle)->setCursor(Qt::SizeHorCursor);
        return 0;
    }));
    // x 196 lies right of the child, so the move reaches the window and its procedure.
    QMouseEvent move(QEvent::MouseMove, QPointF(196, 60), window.mapToGlobal(QPointF(196, 60)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    // The child has no cursor of its own, so it reports the window's.
    ASSERT_EQ(child->cursor().shape(), Qt::SizeHorCursor) << "a control inherits the window's cursor";
    Send(*child, QEvent::Enter);
    EXPECT_EQ(child->cursor().shape(), Qt::ArrowCursor) << "over the control its own cursor shows";
}

TEST_F(ShownWindowTest, ExposureAsksTheProcedureToPaintButWhatItDrewIsShownAsItIs) {
    // Nothing has been drawn to the surface yet, so exposure sends WM_PAINT.
    window.repaint();
    EXPECT_EQ(Messages(), std::vector<uint32_t>{WM_PAINT}) << "nothing drawn yet: the procedure paints";

    received.clear();
    SurfaceDevices& devices = window.Devices();
    // Draws a 10 by 10 block at (5, 5) through a memory DC, restoring the old bitmap before the
    // new one is deleted and releasing every handle.
    const DcHandle windowDc = devices.GetDC();
    const DcHandle memoryDc = devices.CreateCompatibleDC(windowDc);
    const BitmapHandle bitmap = devices.CreateCompatibleBitmap(windowDc, 10, 10);
    const BitmapHandle kept = devices.SelectObject(memoryDc, bitmap);
    devices.BitBlt(windowDc, 5, 5, 10, 10, memoryDc, 0, 0);
    devices.SelectObject(memoryDc, kept);
    devices.DeleteObject(bitmap);
    devices.DeleteDC(memoryDc);
    devices.ReleaseDC(windowDc);
    // Repainting exactly that block sends no message, because the retained surface already holds
    // it.
    window.repaint(QRect(5, 5, 10, 10));
    EXPECT_TRUE(received.empty()) << "what the procedure drew is shown without asking again";
}

TEST(MoveResizeLoopTest, FollowsThePointerWithinTheMinimumSizeUntilTheRelease) {
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    window.setMinimumSize(150, 120);
    // Each case moves the pointer once from this starting point.
    const QPoint start(390, 290);
    struct Case {
        MoveResizeLoop::Mode mode;
        QPoint pointer;
        QRect geometry;
    };
    // A move shifts the position by (20, -10); SizeRight adds 40 to the width only;
    // SizeBottomRight adds 40 and 30; moving 500 left and up clamps to the 150 by 120 minimum with
    // the top-left kept.
    const Case cases[] = {
        {MoveResizeLoop::Mode::Move, start + QPoint(20, -10), {120, 90, 300, 200}},
        {MoveResizeLoop::Mode::SizeRight, start + QPoint(40, 30), {100, 100, 340, 200}},
        {MoveResizeLoop::Mode::SizeBottomRight, start + QPoint(40, 30), {100, 100, 340, 230}},
        {MoveResizeLoop::Mode::SizeBottomRight, start - QPoint(500, 500), {100, 100, 150, 120}},
    };
    for (const Case& c : cases) {
        // Reset so each case starts from the same 300 by 200 geometry.
        window.setGeometry(100, 100, 300, 200);
        MoveResizeLoop loop(window, c.mode, start);
        loop.PointerMoved(c.pointer);
        EXPECT_EQ(window.geometry(), c.geometry) << static_cast<int>(c.mode);
    }

    window.show();
    MoveResizeLoop loop(window, MoveResizeLoop::Mode::Move, start);
    // The zero-delay timer fires inside Run's own event loop, while the loop holds the mouse grab.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(QWidget::mouseGrabber(), &window) << "the pointer belongs to the loop";
        loop.ButtonReleased();
    });
    // Run returns once ButtonReleased is called, and the grab is gone afterwards.
    loop.Run();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(WindowTimersTest, TicksUntilStoppedAndARestartReplacesTheTick) {
    QObject owner;
    WindowTimers timers(&owner);
    int ticks = 0;
    // Timer 7 ticks every 1 ms; the third tick stops it from inside its own callback.
    timers.Start(7, 1, [&] {
        if (++ticks == 3) timers.Stop(7);  // a tick may stop its own timer
    });
    // qWaitFor handles events while it polls, up to its default limit, so the timer can tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timers.IsRunning(7); }));
    EXPECT_EQ(ticks, 3);

    int replaced = 0, replacing = 0;
    timers.Start(8, 1, [&] { ++replaced; });
    // Starting id 8 again before any tick replaces the first callback, so that one never runs.
    timers.Start(8, 1, [&] {
        ++replacing;
        timers.Stop(8);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timers.IsRunning(8); }));
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(replacing, 1);
    timers.Stop(9);  // stopping a timer that never ran does nothing
}

TEST(RoundRectRegionTest, CoversTheWindowWithItsCornersCut) {
    // The bounding rect is one pixel short of the given right and bottom, 564 by 633: those edges
    // are exclusive.
    const QRegion three = RoundRectRegion(0, 0, 565, 634, 3, 3);
    EXPECT_EQ(three.boundingRect(), QRect(0, 0, 564, 633));
    // With corner size 3 only the corner pixels are cut; their right and lower neighbours remain.
    for (QPoint corner : {QPoint(0, 0), QPoint(563, 0), QPoint(0, 632), QPoint(563, 632)}) {
        EXPECT_FALSE(three.contains(corner)) << corner.x() << "," << corner.y();
    }
    for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(562, 632), QPoint(300, 300)}) {
        EXPECT_TRUE(three.contains(inside)) << inside.x() << "," << inside.y();
    }
    const QRegion five = RoundRectRegion(0, 0, 565, 634, 5, 5);
    // Corner size 5 removes (0, 1) as well but keeps (0, 2).
    EXPECT_FALSE(five.contains(QPoint(0, 1))) << "larger corners cut deeper";
    EXPECT_TRUE(five.contains(QPoint(0, 2)));
}

}  // namespace
}  // namespace quorvane
