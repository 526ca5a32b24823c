#include "program_hooks.h"

#include <algorithm>

#include "chrome.h"
#include "chrome_layout.h"
#include "chrome_painting.h"
#include "chrome_setup.h"
#include "chrome_window_proc.h"
#include "embedded_resources.h"
#include "page_layout.h"
#include "program_version.h"
#include "skin_engine.h"
#include "update_check_host.h"
#include "window_chrome_platform.h"

namespace quorvane {

namespace {

// Below this the caption, the navigation bar or the editor page's buttons would no
// longer fit.
QSize MinimumWindowSize(const ChromeState& chrome) {
    const QSize page = MinimumPageSize();
    return QSize(std::max(MinimumChromeWidth(chrome), page.width() + kPageWidthMargin), page.height() + kPageHeightMargin);
}

}  // namespace

void CreateProgramGlobals(ProgramState& program) {
    program.shell = ShellState{};
    // The chrome model and the paint record (all zero) exist before any window.
    program.chrome = Chrome{};
    program.chrome.state = CreateChromeState();
}

void OnMainWindowCreated(ProgramState& program, MainWindow& mainWindow) {
    ShellState& shell = program.shell;
    shell.currentVersion = kProgramVersion;

    ToolkitUpdateCheckHost updateHost;
    if (UpdateCheck(shell.update, shell.currentVersion, updateHost) == UpdateCheckOutcome::ProgramEnded) return;
    // The drawing layer over Qt needs no start-up of its own.

    Chrome& chrome = program.chrome;
    // The window system as the chrome sees it; it belongs to the window.
    chrome.platform = new WindowChromePlatform(*mainWindow.window, *mainWindow.选择夹1,
                                               *mainWindow.超文本浏览框1);
    SetUpProgramChrome(chrome);  // theme, caption buttons, navigation items, band heights
    mainWindow.window->setMinimumSize(MinimumWindowSize(chrome.state));
    shell.mainWindowHandle = mainWindow.window.get();
    chrome.previousWindowProc = mainWindow.window->SetWindowProc(ChromeWindowProcFor(chrome));

    const std::span<const uint8_t> skin = SkinStyleSheet();
    shell.skinData.assign(skin.begin(), skin.end());
    SkinH_AttachRes(shell.skinData);
    SkinH_DetachEx(mainWindow.window.get());
}

void ReleaseProgramGlobals(ProgramState& program) {
    ShellState& shell = program.shell;
    shell.currentVersion.clear();
    shell.skinData = {};
    shell.update.downloadAddress.clear();
    shell.mainWindowHandle = nullptr;
    ReleaseChromeState(program.chrome.state);
    // Back to its state before start-up: no window, no procedure to hand on to.
    program.chrome = Chrome{};
}

}  // namespace quorvane
