// The window procedure: what each message does, the coordinates it unpacks, and that
// every message goes on to the procedure it replaced.

#include <gtest/gtest.h>

#include <vector>

#include "chrome_fixture.h"
#include "chrome_painting.h"
#include "chrome_window_proc.h"

namespace quorvane::test {
namespace {

// One call the chrome's procedure passed on to the procedure it replaced, kept so a test can
// compare each field with what it sent.
struct HandedOn {
    WindowHandle window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
// Shared by every test in this file and never reset between tests, so a test that reads it clears
// it first.
std::vector<HandedOn> handedOn;

intptr_t RecordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    handedOn.push_back(HandedOn{window, message, wParam, lParam});
    // Each message gets its own result (0x0010 gives 0x6A), so a test can tell whether the
    // chrome's procedure returned exactly what this one returned for that message.
    return 0x5A + message;
}

// X is read from the low 16 bits without sign, so -1 comes back as 65535. Y is read from the high
// 16 bits with sign, so -1 stays -1; 0x12 and 0x34 pack to 0x00340012.
TEST(PointParamTest, XIsUnsignedAndYIsSigned) {
    EXPECT_EQ(PointParamX(PackPointParam(16, -1)), 16);
    EXPECT_EQ(PointParamY(PackPointParam(16, -1)), -1);
    EXPECT_EQ(PointParamX(PackPointParam(-1, 5)), 65535) << "a point left of the window";
    EXPECT_EQ(PointParamY(PackPointParam(300, 633)), 633);
    EXPECT_EQ(PackPointParam(0x12, 0x34), 0x00340012);
}

TEST_F(ChromeTest, EveryMessageIsHandedOnUnchangedWithItsResult) {
    // Installed as the replaced procedure, so every call that reaches it shows what the chrome
    // handed on.
    chrome.previousWindowProc = RecordingProc;
    const WindowProc procedure = ChromeWindowProcFor(chrome);
    handedOn.clear();
    int window = 0;
    // A raw message number ends the list, so a message outside the named ones is handed on too.
    const uint32_t messages[] = {WM_SIZE, WM_ACTIVATE, WM_PAINT, WM_MOUSEMOVE, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP, WM_MOUSELEAVE, WM_NCLBUTTONDOWN, 0x0010};
    for (uint32_t message : messages) {
        EXPECT_EQ(procedure(&window, message, 7, PackPointParam(300, 40)),
                  static_cast<intptr_t>(0x5A + message));
    }
    // Exactly one record per message, in sending order, so no message was swallowed or repeated.
    ASSERT_EQ(handedOn.size(), std::size(messages));
    for (std::size_t i = 0; i < handedOn.size(); ++i) {
        EXPECT_EQ(handedOn[i].window, &window);
        EXPECT_EQ(handedOn[i].message, messages[i]);
        EXPECT_EQ(handedOn[i].wParam, 7u);
        EXPECT_EQ(handedOn[i].lParam, PackPointParam(300, 40));
    }
    // Only the mouse move in the list asks for a leave message, so one request shows the chrome
    // handled it before passing it on.
    EXPECT_EQ(platform.leaveRequests, 1) << "the chrome saw the mouse move on the way";
}

TEST_F(ChromeTest, ActivationRepaintsAndMovesAskForLeaveMessages) {
    LayOut();
    // The fake records the activation itself as sent[0], so the repaint the chrome asks for is the
    // second entry.
    platform.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    ASSERT_EQ(platform.sent.size(), 2u);
    EXPECT_EQ(platform.sent[1], (SentMessage{WM_PAINT, 0, 0}));
    Send(WM_MOUSEMOVE, 1, 1);
    // Each move asks again, so two moves make two requests.
    Send(WM_MOUSEMOVE, 2, 2);
    EXPECT_EQ(platform.leaveRequests, 2);
}

TEST_F(ChromeTest, PaintCyclesKeepOnlyTheLatestBackBuffer) {
    LayOut();
    const std::size_t afterOne = platform.devices.LiveObjectCount();
    EXPECT_EQ(afterOne, 4u) << "window DC, back-buffer DC and bitmap, and the open paint";
    // A full paint, a hover repaint and a direct caption-button paint each make a back buffer. An
    // unchanged count shows each cycle frees the one it replaces.
    platform.SendMessage(WM_PAINT, 0, 0);
    Send(WM_MOUSEMOVE, 20, 40);
    PaintCaptionButton(chrome, 1, 0, UseFade::No);
    EXPECT_EQ(platform.devices.LiveObjectCount(), afterOne);
}

}  // namespace
}  // namespace quorvane::test
