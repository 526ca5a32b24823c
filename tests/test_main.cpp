#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Headless defaults; an explicit setting in the environment wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // The program checks a version page at start; tests never reach out to the network:
    // nothing listens on the discard port, so the check fails at once and start-up goes on.
    setenv("QUORVANE_VERSION_URL", "http://127.0.0.1:9/", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
