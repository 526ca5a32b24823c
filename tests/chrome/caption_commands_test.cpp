// What a completed click runs: caption commands by name, page switches by position.

#include <gtest/gtest.h>

#include <cstdlib>

#include "caption_commands.h"
#include "chrome_fixture.h"

namespace quorvane::test {
namespace {

// Slot 3 minimises even though it has no name, while slots 2, 4, 5 and 6 do nothing until named. A
// false return means the program did not end.
TEST_F(ChromeTest, CaptionCommandsAreChosenByName) {
    EXPECT_FALSE(RunCaptionCommand(chrome, 3));
    EXPECT_EQ(platform.minimised, 1);
    for (int32_t slot : {2, 4, 5, 6}) EXPECT_FALSE(RunCaptionCommand(chrome, slot)) << slot;
    EXPECT_EQ(platform.minimised, 1);
    EXPECT_EQ(platform.ended, 0);

    // With this name slot 5 ends the program, and RunCaptionCommand returns true.
    chrome.state.CaptionSlot(5).name = "关闭按钮";
    EXPECT_TRUE(RunCaptionCommand(chrome, 5));
    EXPECT_EQ(platform.ended, 1);
    chrome.state.CaptionSlot(4).name = "关闭";
    // A name that is only the first part of the close name does not close.
    EXPECT_FALSE(RunCaptionCommand(chrome, 4)) << "names compare whole";
}

TEST_F(ChromeTest, CloseEndsTheProgramAndNothingFollowsIt) {
    LayOut();
    // After LayOut, a press and release at (530, 10) complete a click on the close command.
    Send(WM_LBUTTONDOWN, 530, 10);
    Send(WM_LBUTTONUP, 530, 10);
    EXPECT_EQ(platform.ended, 1);
    // The button-up message is the last one sent, so nothing repaints after the program ends.
    EXPECT_EQ(platform.sent.back().message, WM_LBUTTONUP) << "no full repaint after the end";
}

TEST_F(ChromeTest, SwitchPageSelectsThePageAndPointsTheBrowser) {
    SwitchPage(chrome, 1);
    SwitchPage(chrome, 2);
    SwitchPage(chrome, 0);
    SwitchPage(chrome, 3);
    // Of the four switches, only two reach the platform, and each pairs its page with the address
    // the browser is pointed at.
    EXPECT_EQ(platform.pages, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(platform.addresses, (std::vector<std::string>{"about:blank", ShopAddress()}));
}

TEST(ShopAddressTest, FixedUnlessTheEnvironmentNamesAnother) {
    // The variable is removed first and again at the end, so other tests see the fixed address.
    unsetenv("QUORVANE_SHOP_URL");
    EXPECT_EQ(ShopAddress(), "https://shop.quorvane.example/");
    setenv("QUORVANE_SHOP_URL", "http://127.0.0.1:8765/", 1);
    EXPECT_EQ(ShopAddress(), "http://127.0.0.1:8765/");
    // An empty value counts as unset, and the fixed address comes back.
    setenv("QUORVANE_SHOP_URL", "", 1);
    EXPECT_EQ(ShopAddress(), "https://shop.quorvane.example/");
    unsetenv("QUORVANE_SHOP_URL");
}

}  // namespace
}  // namespace quorvane::test
