#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless defaults; an explicit setting in the environment wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
