#include "program_hooks.h"

#include "caption_commands.h"
#include "chrome.h"
#include "chrome_window_proc.h"
#include "embedded_resources.h"
#include "main_window.h"
#include "shell_globals.h"
#include "window_chrome_platform.h"

namespace quorvane {

void CreateProgramGlobals() {
    currentVersion.clear();
    mainWindowHandle = nullptr;
    // The chrome model and the paint record (all zero) exist before any window.
    programChrome = new Chrome{};
    programChrome->state = CreateChromeState();
}

void OnMainWindowCreated() {
    currentVersion = "1.0";

    Chrome& chrome = *programChrome;
    // The window system as the chrome sees it; it belongs to the window.
    chrome.platform = new WindowChromePlatform(*mainWindow->window, *mainWindow->选择夹1,
                                               *mainWindow->超文本浏览框1);
    LoadChromeTheme(chrome.state);
    SetUpCaptionButtons(chrome);
    AddNavItem(chrome.state, "图片水印", NavIconWatermark(), 1, SwitchPage);
    AddNavItem(chrome.state, "优惠商品", NavIconShop(), 2, SwitchPage);
    chrome.state.headerHeight = kHeaderHeight;
    chrome.state.footerHeight = kFooterHeight;
    mainWindowHandle = mainWindow->window.get();
    previousWindowProc = mainWindow->window->SetWindowProc(ChromeWindowProc);
}

void ReleaseProgramGlobals() {
    mainWindowHandle = nullptr;
    currentVersion.clear();
    if (programChrome != nullptr) {
        ReleaseChromeState(programChrome->state);
        delete programChrome;
        programChrome = nullptr;
    }
}

}  // namespace quorvane
