#pragma once

#include "chrome_model.h"
#include "chrome_platform.h"
#include "window_messages.h"

namespace quorvane {

// The last full repaint, kept so that single elements can take their clean background
// from it. All null until the first full repaint.
struct BackBuffer {
    DcHandle windowDc = 0;
    DcHandle backBufferDc = 0;
    BitmapHandle backBufferBitmap = 0;
    BitmapHandle previousBitmap = 0;
};

// The window edge a press near it sizes, if any.
enum class ResizeZone : uint8_t { None = 0, RightEdge = 1, BottomRight = 2 };

// What the window procedure keeps between messages.
struct ChromeInputState {
    ResizeZone resizeZone = ResizeZone::None;
    int32_t hoverTicks = 0;
    PaintRecord paintRecord;
};

// Everything the chrome of one window works on. The platform is set once the window
// exists; until then only the model may be touched.
struct Chrome {
    ChromeState state;
    BackBuffer backBuffer;
    ChromeInputState input;
    ChromePlatform* platform = nullptr;
    // The window's procedure before the chrome's took its place; every message goes on
    // to it. Empty until the window is subclassed.
    WindowProc previousWindowProc;
};

}  // namespace quorvane
