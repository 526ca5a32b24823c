/*
 * Routes each window message through the chrome and then on to the procedure the chrome replaced.
 * ChromeWindowProcFor binds a Chrome to ChromeWindowProc, which skips the chrome's handling until
 * a platform is set. HandleChromeMessage hands the message to layout, repainting or mouse
 * handling.
 */
#include "chrome_window_proc.h"

#include "chrome.h"
#include "chrome_layout.h"
#include "chrome_mouse.h"
#include "chrome_painting.h"

namespace quorvane {

void RunPaintCycle(Chrome& chrome) {
    ChromePlatform& platform = *chrome.platform;
    // EndPaint closes the paint that the previous cycle's BeginPaint opened; the record is then
    // cleared so stale fields never reach the next BeginPaint.
    platform.EndPaint(chrome.input.paintRecord);
    chrome.input.paintRecord = PaintRecord{};
    // This release has to come before RepaintChrome, which needs the previous back buffer to be
    // gone before it makes a new one.
    ReleaseBackBuffer(chrome);
    RepaintChrome(chrome);
    platform.BeginPaint(chrome.input.paintRecord);
}

void HandleChromeMessage(Chrome& chrome, uint32_t message, uintptr_t, intptr_t lParam) {
    const int32_t x = PointParamX(lParam);
    const int32_t y = PointParamY(lParam);
    switch (message) {
        case WM_SIZE: LayoutChrome(chrome); break;
        case WM_ACTIVATE: RequestRepaint(chrome); break;
        case WM_PAINT: RunPaintCycle(chrome); break;
        case WM_MOUSEMOVE:
            OnChromeMouseMove(chrome, x, y);
            // Tracking is requested on every move because each request yields only one
            // WM_MOUSELEAVE.
            chrome.platform->TrackMouseLeave();
            break;
        case WM_LBUTTONDOWN: OnChromeButtonDown(chrome, x, y); break;
        case WM_LBUTTONUP: OnChromeButtonUp(chrome, x, y); break;
        case WM_MOUSELEAVE: OnChromeMouseLeave(chrome); break;
        default: break;
    }
}

intptr_t ChromeWindowProc(Chrome& chrome, WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam) {
    if (chrome.platform != nullptr) HandleChromeMessage(chrome, message, wParam, lParam);
    // Without a previous procedure the message stops here with result 0.
    return chrome.previousWindowProc ? chrome.previousWindowProc(window, message, wParam, lParam) : 0;
}

WindowProc ChromeWindowProcFor(Chrome& chrome) {
    return [&chrome](WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return ChromeWindowProc(chrome, window, message, wParam, lParam);
    };
}

}  // namespace quorvane
