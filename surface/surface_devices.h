#pragma once

#include <QRect>
#include <functional>
#include <memory>
#include <unordered_map>

#include "chrome_platform.h"
#include "offscreen_surface.h"

namespace quorvane {

// Device contexts and bitmaps over pixel surfaces, for one window. The window's
// contexts draw into its retained surface; memory contexts draw into the bitmap
// selected into them, a 1 x 1 stock bitmap until another is. Coordinates and sizes are
// logical (window) pixels; a bitmap takes the pixel density of the context it is made
// compatible with, and blits copy the device pixels under the logical rectangles, so a
// dense window's chrome stays at full resolution. Blits work on the pixels
// directly rather than through a painter, because a drawing context may be painting
// into the same surface at the time (Qt allows one painter per surface).
class SurfaceDevices : public ChromeDevices {
public:
    // `windowSurface` gives the window's surface as it is at the time of the call (the
    // window replaces it when it is resized); `windowDrawn` hears of every rectangle of
    // it that a blit changed.
    SurfaceDevices(std::function<OffscreenSurface*()> windowSurface,
                   std::function<void(const QRect&)> windowDrawn);

    // Contexts and bitmaps handed out and not yet given back.
    std::size_t LiveObjectCount() const { return contexts_.size() + bitmaps_.size(); }

    DcHandle GetDC() override;
    int32_t ReleaseDC(DcHandle dc) override;
    DcHandle CreateCompatibleDC(DcHandle reference) override;
    bool DeleteDC(DcHandle dc) override;
    BitmapHandle CreateCompatibleBitmap(DcHandle reference, int32_t width, int32_t height) override;
    BitmapHandle SelectObject(DcHandle dc, BitmapHandle bitmap) override;
    bool DeleteObject(BitmapHandle bitmap) override;
    OffscreenSurface* SurfaceOf(DcHandle dc) override;

    bool BitBlt(DcHandle destination, int32_t x, int32_t y, int32_t width, int32_t height,
                DcHandle source, int32_t sourceX, int32_t sourceY) override;
    bool StretchBlt(DcHandle destination, int32_t x, int32_t y, int32_t width, int32_t height,
                    DcHandle source, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight) override;
    bool AlphaBlend(DcHandle destination, int32_t x, int32_t y, int32_t width, int32_t height,
                    DcHandle source, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight, uint8_t constantAlpha) override;

private:
    struct Context {
        bool window = false;
        BitmapHandle selected = 0;
    };

    static constexpr BitmapHandle kStockBitmap = 1;

    bool Transfer(DcHandle destination, QRect target, DcHandle source, QRect from, int alpha);

    std::function<OffscreenSurface*()> windowSurface_;
    std::function<void(const QRect&)> windowDrawn_;
    std::unordered_map<DcHandle, Context> contexts_;
    std::unordered_map<BitmapHandle, std::unique_ptr<OffscreenSurface>> bitmaps_;
    OffscreenSurface stock_{1, 1};
    uint32_t nextHandle_ = kStockBitmap + 1;
};

}  // namespace quorvane
