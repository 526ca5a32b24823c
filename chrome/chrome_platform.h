#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace quorvane {

class OffscreenSurface;

// Handles of device contexts, bitmaps and regions; 0 is the null handle.
using DcHandle = uint32_t;
using BitmapHandle = uint32_t;
using RegionHandle = uint32_t;

// A window rectangle in screen pixels, right and bottom exclusive.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The paint structure that BeginPaint fills and EndPaint takes back.
struct PaintRecord {
    DcHandle paintDc = 0;
    bool erase = false;
    WindowRect paintArea;
};

enum class ChromeCursor { Arrow, SizeWestEast, SizeNorthwestSoutheast };

// Device contexts over pixel surfaces: the window's own one and memory ones with bitmaps
// selected into them. Blits copy between them and never scale unless the sizes differ.
class ChromeDevices {
public:
    virtual ~ChromeDevices() = default;

    // A context that draws on the window; give it back with ReleaseDC.
    [[nodiscard]] virtual DcHandle GetDC() = 0;
    virtual int32_t ReleaseDC(DcHandle dc) = 0;
    // A memory context holding a 1 x 1 stock bitmap until another is selected.
    [[nodiscard]] virtual DcHandle CreateCompatibleDC(DcHandle reference) = 0;
    virtual bool DeleteDC(DcHandle dc) = 0;
    // A black width x height bitmap of the window's pixel format.
    [[nodiscard]] virtual BitmapHandle CreateCompatibleBitmap(DcHandle reference, int32_t width,
                                                              int32_t height) = 0;
    // Returns the bitmap the context held before, 0 when either handle is unknown.
    virtual BitmapHandle SelectObject(DcHandle dc, BitmapHandle bitmap) = 0;
    // Refused while the bitmap is selected into a context.
    virtual bool DeleteObject(BitmapHandle bitmap) = 0;
    // The pixels a drawing context made over `dc` paints into; null for an unknown one.
    [[nodiscard]] virtual OffscreenSurface* SurfaceOf(DcHandle dc) = 0;

    // Copies of source pixels (SRCCOPY), clipped to both surfaces.
    virtual bool BitBlt(DcHandle destination, int32_t x, int32_t y, int32_t width, int32_t height,
                        DcHandle source, int32_t sourceX, int32_t sourceY) = 0;
    virtual bool StretchBlt(DcHandle destination, int32_t x, int32_t y, int32_t width,
                            int32_t height, DcHandle source, int32_t sourceX, int32_t sourceY,
                            int32_t sourceWidth, int32_t sourceHeight) = 0;
    // Source over destination with one alpha for every pixel (no per-pixel alpha).
    virtual bool AlphaBlend(DcHandle destination, int32_t x, int32_t y, int32_t width,
                            int32_t height, DcHandle source, int32_t sourceX, int32_t sourceY,
                            int32_t sourceWidth, int32_t sourceHeight, uint8_t constantAlpha) = 0;
};

// What the chrome needs of the window system for the one window it draws and drives.
// The results are there for the window layer's own use; the chrome ignores them.
class ChromePlatform {
public:
    virtual ~ChromePlatform() = default;

    [[nodiscard]] virtual ChromeDevices& Devices() = 0;

    [[nodiscard]] virtual WindowRect GetWindowRect() = 0;
    // Whether the chrome's window is the foreground window.
    [[nodiscard]] virtual bool IsForegroundWindow() = 0;

    // Hands the message to the window's procedure and returns when it has been handled.
    virtual intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    virtual void BeginPaint(PaintRecord& record) = 0;
    virtual void EndPaint(const PaintRecord& record) = 0;

    // Starting a timer with the id of a running one replaces it and restarts its period.
    virtual void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> tick) = 0;
    virtual void KillTimer(uint32_t id) = 0;

    virtual void SetCursor(ChromeCursor cursor) = 0;

    // Whether moving and sizing drag the whole window (non-zero) or an outline.
    [[nodiscard]] virtual uint32_t GetDragFullWindows() = 0;
    virtual void SetDragFullWindows(uint32_t enabled) = 0;

    // Asks for one WM_MOUSELEAVE when the pointer next leaves the window.
    virtual void TrackMouseLeave() = 0;

    // CreateRoundRectRgn: right and bottom are exclusive; 0 when it fails.
    [[nodiscard]] virtual RegionHandle CreateRoundRectRegion(int32_t left, int32_t top,
                                                             int32_t right, int32_t bottom,
                                                             int32_t cornerWidth,
                                                             int32_t cornerHeight) = 0;
    // Gives the window its outline; on success the window owns the region.
    virtual bool SetWindowRegion(RegionHandle region, bool redraw) = 0;

    // Minimises the window when it is visible.
    virtual void MinimiseWindow() = 0;
    // Starts the program's orderly end (exit code 0). Once it has been called, the
    // caller must return without touching the window again.
    virtual void EndProgram() = 0;

    // The page container that holds the pages: its place, and its current page from 0.
    virtual void PlacePageContainer(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    virtual void SetCurrentPage(int32_t page) = 0;
    // Starts the embedded browser's navigation; it returns at once.
    virtual void NavigateBrowser(std::string_view address) = 0;
};

}  // namespace quorvane
