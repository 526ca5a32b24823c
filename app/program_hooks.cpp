#include "program_hooks.h"

#include "chrome.h"
#include "chrome_setup.h"
#include "chrome_window_proc.h"
#include "embedded_resources.h"
#include "main_window.h"
#include "program_version.h"
#include "shell_globals.h"
#include "skin_engine.h"
#include "update_check_host.h"
#include "window_chrome_platform.h"

namespace quorvane {

void CreateProgramGlobals() {
    shell = ShellState{};
    // The chrome model and the paint record (all zero) exist before any window.
    programChrome = new Chrome{};
    programChrome->state = CreateChromeState();
}

void OnMainWindowCreated() {
    shell.currentVersion = kProgramVersion;

    ToolkitUpdateCheckHost updateHost;
    if (UpdateCheck(shell.update, shell.currentVersion, updateHost) == UpdateCheckOutcome::ProgramEnded) return;
    // The drawing layer over Qt needs no start-up of its own.

    Chrome& chrome = *programChrome;
    // The window system as the chrome sees it; it belongs to the window.
    chrome.platform = new WindowChromePlatform(*mainWindow->window, *mainWindow->选择夹1,
                                               *mainWindow->超文本浏览框1);
    SetUpProgramChrome(chrome);  // theme, caption buttons, navigation items, band heights
    shell.mainWindowHandle = mainWindow->window.get();
    previousWindowProc = mainWindow->window->SetWindowProc(ChromeWindowProc);

    const std::span<const uint8_t> skin = SkinStyleSheet();
    shell.skinData.assign(skin.begin(), skin.end());
    SkinH_AttachRes(shell.skinData);
    SkinH_DetachEx(mainWindow->window.get());
}

void ReleaseProgramGlobals() {
    shell.currentVersion.clear();
    shell.skinData = {};
    shell.update.downloadAddress.clear();
    shell.mainWindowHandle = nullptr;
    if (programChrome != nullptr) {
        ReleaseChromeState(programChrome->state);
        delete programChrome;
        programChrome = nullptr;
    }
}

}  // namespace quorvane
