// The program's start as a whole, with the version page served from this machine. Each
// case runs the real start-up in a child process that ends for real; what happened is
// packed into its exit code by a checker that runs after the exit routine.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gbk_encode.h"
#include "load_main_window.h"
#include "local_http_server.h"
#include "main_window.h"
#include "message_box.h"
#include "open_address.h"
#include "program_end.h"
#include "program_hooks.h"
#include "slider.h"

namespace quorvane {
namespace {

// What a child saw; turned into its exit code at the very end.
struct Observed {
    int releaseRuns = 0;
    bool asked = false;
    bool told = false;
    std::string opened;
    bool chromeSetUp = false;
    bool windowShown = false;
    bool stateEmptyAfterRelease = false;
    // The last settings' transparency on the slider while the update check asks, and
    // once start-up is over.
    int transparencyWhileAsked = 0;
    int transparencyAfterStart = 0;
};
Observed observed;
// The program's state as main holds it: it outlives the start-up, for the exit routine.
ProgramState program;

enum Bit { kAsked = 1, kTold = 2, kOpened = 4, kChromeSetUp = 8, kWindowShown = 16, kStateEmpty = 32,
           kRestoredAfterCheck = 128 };
constexpr int kLastTransparency = 30;

// The window's transparency slider, found the way a person would: on the window on show.
int TransparencyOnSlider() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* slider = window->findChild<Slider*>(QStringLiteral("滑块条1"))) return slider->Position();
    return 0;
}

void CountedRelease() {
    ++observed.releaseRuns;
    const Chrome& chrome = program.chrome;
    observed.chromeSetUp = chrome.previousWindowProc && chrome.state.navItems.size() == 2;
    ReleaseProgramGlobals(program);
    const ShellState& shell = program.shell;
    observed.stateEmptyAfterRelease = shell.currentVersion.empty() && shell.update.downloadAddress.empty() &&
                                      shell.skinData.empty() && chrome.state.navItems.empty() &&
                                      !chrome.previousWindowProc;
}

int ExitCode() {
    int code = observed.releaseRuns * 64;
    if (observed.asked) code |= kAsked;
    if (observed.told) code |= kTold;
    if (observed.opened == "https://quorvane.example/setup-1.1.exe") code |= kOpened;
    if (observed.chromeSetUp) code |= kChromeSetUp;
    if (observed.windowShown) code |= kWindowShown;
    if (observed.stateEmptyAfterRelease) code |= kStateEmpty;
    if (observed.transparencyWhileAsked != kLastTransparency && observed.transparencyAfterStart == kLastTransparency)
        code |= kRestoredAfterCheck;
    return code;
}

std::string VersionPage(const std::string& mode) {
    return Gbk("<html><p>////开始</p><p>最新版=1.1</p><p>下载地址=https://quorvane.example/setup-1.1.exe</p>"
               "<p>下载方式=" + mode + "</p><p>////结束</p></html>");
}

// Starts the program against `page` (none: nothing listens), answers the question with
// `answerYes`, and ends it a moment after start-up if nothing else has.
void RunProgram(const char* page, bool answerYes) {
    static std::string config;
    std::atexit([] {
        const int code = ExitCode();
        std::error_code ignored;
        std::filesystem::remove_all(config, ignored);
        std::_Exit(code);
    });
    const std::string body = page ? VersionPage(page) : std::string();
    LocalHttpServer server([&body](LocalHttpExchange& exchange) { exchange.Respond("200 OK", body); });
    setenv("QUORVANE_VERSION_URL", page ? server.Address("/version.html").c_str() : UnusedLocalAddress().c_str(), 1);
    // Last settings of a run before, in a configuration folder of this child's own.
    config = (std::filesystem::temp_directory_path() / "quorvane-start-up-XXXXXX").string();
    ASSERT_NE(mkdtemp(config.data()), nullptr);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::filesystem::create_directories(std::filesystem::path(config) / "quorvane");
    std::ofstream(std::filesystem::path(config) / "quorvane" / "last.preset")
        << "transparency = " << kLastTransparency << "\n";
    SetQuestionBoxHook([answerYes](const QString& text, const QString& caption) {
        observed.transparencyWhileAsked = TransparencyOnSlider();
        observed.asked = text == QString::fromUtf8("当前版本：1.0\r\n最新版本：1.1") &&
                         caption == QString::fromUtf8("是否下载最新版？");
        return answerYes;
    });
    SetMessageBoxHook([](const QString& text, const QString& caption) {
        observed.told = text == QString::fromUtf8("请先下载最新版在使用！") && caption == QString::fromUtf8("信息：");
    });
    SetOpenAddressHook([](const QString& address) { observed.opened = address.toStdString(); });

    CreateProgramGlobals(program);
    RegisterExitRoutine(CountedRelease);
    {
        const std::unique_ptr<LoadedMainWindow> loaded = LoadMainWindow(program);
        QTimer::singleShot(200, [&window = *loaded->form->window] {
            observed.windowShown = window.isVisible();
            observed.transparencyAfterStart = TransparencyOnSlider();
            EndProgram();
        });
        RunMessageLoop();
    }
    std::exit(0);
}

TEST(StartUpDeathTest, MandatoryDownloadOpensTheAddressTellsTheUserAndEndsWhateverTheAnswer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int expected = 64 | kAsked | kTold | kOpened | kStateEmpty;  // no chrome, no window
    EXPECT_EXIT(RunProgram("下载文件", false), ::testing::ExitedWithCode(expected), "") << "answer No";
    EXPECT_EXIT(RunProgram("下载文件", true), ::testing::ExitedWithCode(expected), "") << "answer Yes";
}

TEST(StartUpDeathTest, AnyOtherModeOrNoPageLetsStartUpGoOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The last settings are restored after the check, never inside it.
    const int goesOn = 64 | kChromeSetUp | kWindowShown | kStateEmpty | kRestoredAfterCheck;
    EXPECT_EXIT(RunProgram("打开网页", true), ::testing::ExitedWithCode(goesOn | kAsked), "") << "another mode";
    EXPECT_EXIT(RunProgram(nullptr, true), ::testing::ExitedWithCode(goesOn), "") << "no server";
}

}  // namespace
}  // namespace quorvane
