#pragma once

#include <cstdint>
#include <functional>

namespace quorvane {

// The window messages the chrome takes part in, with the numbers the classic window
// procedure contract gives them, so that a message log reads the same everywhere.
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_MOUSELEAVE = 0x02A3;

// Hit-test codes that WM_NCLBUTTONDOWN carries in wParam.
inline constexpr uintptr_t HTCAPTION = 2;
inline constexpr uintptr_t HTRIGHT = 11;
inline constexpr uintptr_t HTBOTTOMRIGHT = 17;

// wParam of WM_ACTIVATE and of the mouse messages.
inline constexpr uintptr_t WA_INACTIVE = 0;
inline constexpr uintptr_t WA_ACTIVE = 1;
inline constexpr uintptr_t MK_LBUTTON = 0x0001;

// The window a message is for; the window layer decides what stands behind it.
using WindowHandle = void*;

// A window procedure. It carries its own context, so it needs nothing process-wide to
// find what it works on. Installing one returns the procedure it replaces, and every
// procedure hands the messages it has seen on to that one.
using WindowProc =
    std::function<intptr_t(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// Client coordinates travel in lParam as x in the low word and y in the high word.
inline constexpr intptr_t PackPointParam(int32_t x, int32_t y) {
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                                      (static_cast<uint32_t>(y) << 16)));
}

// x is the low word taken unsigned; y is the high word with its sign, because a window
// reports points above and left of itself while the button is held.
inline constexpr int32_t PointParamX(intptr_t lParam) {
    return static_cast<int32_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
}
inline constexpr int32_t PointParamY(intptr_t lParam) {
    return static_cast<int32_t>(lParam) >> 16;
}

}  // namespace quorvane
