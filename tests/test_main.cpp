#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The program keeps settings under XDG_CONFIG_HOME (presets, the last settings, the
// last folder). Tests get a folder of their own process, emptied before every test, so
// that no test sees another's settings and none touches the user's.
class FreshConfigFolder : public testing::EmptyTestEventListener {
public:
    explicit FreshConfigFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void OnTestStart(const testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_, ignored);
    }
    void OnTestProgramEnd(const testing::UnitTest&) override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    // Headless defaults; an explicit setting in the environment wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // The program checks a version page at start; tests never reach out to the network:
    // nothing listens on the discard port, so the check fails at once and start-up goes on.
    setenv("QUORVANE_VERSION_URL", "http://127.0.0.1:9/", 0);
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("quorvane-test-config-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshConfigFolder(config));
    return RUN_ALL_TESTS();
}
