// The window layer under the chrome: messages from Qt's events and the rounded outline.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <vector>

#include "frameless_window.h"
#include "round_rect_region.h"

namespace quorvane {
namespace {

struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    friend bool operator==(const Received&, const Received&) = default;
};
std::vector<Received> received;

intptr_t RecordingProc(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    received.push_back(Received{message, wParam, lParam});
    return 0;
}

void SendMouse(QWidget& window, QEvent::Type type, QPoint point) {
    QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

TEST(FramelessWindowTest, OwnSurfaceEventsBecomeMessagesAndChildrenKeepTheirs) {
    FramelessWindow window(QStringLiteral("w"), QRect(0, 0, 200, 100), QStringLiteral("t"));
    auto* child = new QWidget(&window);
    child->setGeometry(100, 50, 50, 30);
    const WindowProc replaced = window.SetWindowProc(RecordingProc);
    ASSERT_NE(replaced.target<decltype(&FramelessWindow::BaseWindowProc)>(), nullptr);
    EXPECT_EQ(*replaced.target<decltype(&FramelessWindow::BaseWindowProc)>(), &FramelessWindow::BaseWindowProc);
    received.clear();

    SendMouse(window, QEvent::MouseButtonPress, QPoint(120, 60));  // on the child
    SendMouse(window, QEvent::MouseButtonPress, QPoint(30, 7));
    SendMouse(window, QEvent::MouseButtonRelease, QPoint(31, 8));
    SendMouse(window, QEvent::MouseButtonRelease, QPoint(250, 8));  // outside the window
    QResizeEvent resize(QSize(300, 150), QSize(200, 100));
    QApplication::sendEvent(&window, &resize);

    const std::vector<Received> expected{{WM_LBUTTONDOWN, MK_LBUTTON, PackPointParam(30, 7)},
                                         {WM_LBUTTONUP, 0, PackPointParam(31, 8)},
                                         {WM_SIZE, 0, PackPointParam(300, 150)}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(window.Surface().width(), 300) << "the retained surface follows the size";
}

TEST(RoundRectRegionTest, CoversTheWindowWithItsCornersCut) {
    const QRegion three = RoundRectRegion(0, 0, 565, 634, 3, 3);
    EXPECT_EQ(three.boundingRect(), QRect(0, 0, 564, 633));
    for (QPoint corner : {QPoint(0, 0), QPoint(563, 0), QPoint(0, 632), QPoint(563, 632)}) {
        EXPECT_FALSE(three.contains(corner)) << corner.x() << "," << corner.y();
    }
    for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(562, 632), QPoint(300, 300)}) {
        EXPECT_TRUE(three.contains(inside)) << inside.x() << "," << inside.y();
    }
    const QRegion five = RoundRectRegion(0, 0, 565, 634, 5, 5);
    EXPECT_FALSE(five.contains(QPoint(0, 1))) << "larger corners cut deeper";
    EXPECT_TRUE(five.contains(QPoint(0, 2)));
}

}  // namespace
}  // namespace quorvane
