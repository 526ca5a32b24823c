/*
 * Keeps handle tables for device contexts and bitmaps, and copies pixels between the surfaces
 * behind them. Window contexts from GetDC resolve to whatever surface windowSurface_ returns at
 * each use. Memory contexts from CreateCompatibleDC resolve to their selected bitmap, which is the
 * shared stock surface at first. All three blit calls end in Transfer, which maps logical
 * rectangles to device pixels and copies or blends with nearest-neighbour sampling. It reports the
 * changed logical rectangle when the destination is the window surface. Contexts and bitmaps draw
 * handles from one counter starting at 2, so no handle names both, and 1 is kept for the stock
 * bitmap.
 */
#include "surface_devices.h"

#include <QImage>
#include <cstring>

namespace quorvane {

namespace {

constexpr int kOpaque = 255;

// Each channel becomes (s*alpha + d*(255-alpha) + 127)/255, rounded to nearest: s=200, d=100,
// alpha=128 gives (25600+12700+127)/255 = 150. The result is always opaque.
inline QRgb BlendConstant(QRgb source, QRgb destination, int alpha) {
    const int inverse = kOpaque - alpha;
    const auto channel = [&](int s, int d) { return (s * alpha + d * inverse + 127) / kOpaque; };
    return qRgb(channel(qRed(source), qRed(destination)), channel(qGreen(source), qGreen(destination)),
                channel(qBlue(source), qBlue(destination)));
}

}  // namespace

SurfaceDevices::SurfaceDevices(std::function<OffscreenSurface*()> windowSurface,
                               std::function<void(const QRect&)> windowDrawn)
    : windowSurface_(std::move(windowSurface)), windowDrawn_(std::move(windowDrawn)) {}

DcHandle SurfaceDevices::GetDC() {
    const DcHandle dc = nextHandle_++;
    // A window context never holds a selected bitmap; SurfaceOf sends it to the window surface
    // instead.
    contexts_[dc] = Context{true, 0};
    return dc;
}

int32_t SurfaceDevices::ReleaseDC(DcHandle dc) {
    const auto it = contexts_.find(dc);
    // Only window contexts can be released here; a memory context or an unknown handle returns 0
    // and stays as it is.
    if (it == contexts_.end() || !it->second.window) return 0;
    contexts_.erase(it);
    return 1;
}

DcHandle SurfaceDevices::CreateCompatibleDC(DcHandle) {
    const DcHandle dc = nextHandle_++;
    // Starting with the stock bitmap gives the first SelectObject a previous bitmap to hand back.
    contexts_[dc] = Context{false, kStockBitmap};
    return dc;
}

bool SurfaceDevices::DeleteDC(DcHandle dc) {
    const auto it = contexts_.find(dc);
    // Window contexts are refused here; they go through ReleaseDC.
    if (it == contexts_.end() || it->second.window) return false;
    contexts_.erase(it);
    return true;
}

BitmapHandle SurfaceDevices::CreateCompatibleBitmap(DcHandle reference, int32_t width,
                                                    int32_t height) {
    // Compatible includes the pixel density: a bitmap for the window of a dense screen
    // has as many device pixels per window pixel as the window itself.
    const OffscreenSurface* like = SurfaceOf(reference);
    // An unknown reference, or one that resolves to no surface, gives a density of 1.
    const qreal ratio = like != nullptr ? like->devicePixelRatio() : 1;
    const BitmapHandle bitmap = nextHandle_++;
    bitmaps_[bitmap] = std::make_unique<OffscreenSurface>(width, height, ratio);
    return bitmap;
}

BitmapHandle SurfaceDevices::SelectObject(DcHandle dc, BitmapHandle bitmap) {
    const auto it = contexts_.find(dc);
    // Zero means failure: window contexts cannot take bitmaps. On success the previous selection
    // is returned so the caller can select it back.
    if (it == contexts_.end() || it->second.window) return 0;
    // The stock bitmap is not in bitmaps_, so it is accepted on its own.
    if (bitmap != kStockBitmap && !bitmaps_.contains(bitmap)) return 0;
    const BitmapHandle previous = it->second.selected;
    it->second.selected = bitmap;
    return previous;
}

bool SurfaceDevices::DeleteObject(BitmapHandle bitmap) {
    const auto it = bitmaps_.find(bitmap);
    if (it == bitmaps_.end()) return false;
    // A bitmap still selected into any context is refused, so callers must select the previous
    // bitmap back before deleting it.
    for (const auto& [dc, context] : contexts_) {
        if (context.selected == bitmap) return false;
    }
    bitmaps_.erase(it);
    return true;
}

OffscreenSurface* SurfaceDevices::SurfaceOf(DcHandle dc) {
    const auto it = contexts_.find(dc);
    if (it == contexts_.end()) return nullptr;
    // The window surface is looked up on every call, so after a resize, window contexts draw into
    // the new surface.
    if (it->second.window) return windowSurface_();
    if (it->second.selected == kStockBitmap) return &stock_;
    const auto bitmap = bitmaps_.find(it->second.selected);
    return bitmap != bitmaps_.end() ? bitmap->second.get() : nullptr;
}

bool SurfaceDevices::BitBlt(DcHandle destination, int32_t x, int32_t y, int32_t width,
                            int32_t height, DcHandle source, int32_t sourceX, int32_t sourceY) {
    // BitBlt gives both rectangles the same logical size, so between surfaces of equal density it
    // takes Transfer's row-copy path.
    return Transfer(destination, QRect(x, y, width, height), source,
                    QRect(sourceX, sourceY, width, height), kOpaque);
}

bool SurfaceDevices::StretchBlt(DcHandle destination, int32_t x, int32_t y, int32_t width,
                                int32_t height, DcHandle source, int32_t sourceX, int32_t sourceY,
                                int32_t sourceWidth, int32_t sourceHeight) {
    return Transfer(destination, QRect(x, y, width, height), source,
                    QRect(sourceX, sourceY, sourceWidth, sourceHeight), kOpaque);
}

bool SurfaceDevices::AlphaBlend(DcHandle destination, int32_t x, int32_t y, int32_t width,
                                int32_t height, DcHandle source, int32_t sourceX, int32_t sourceY,
                                int32_t sourceWidth, int32_t sourceHeight, uint8_t constantAlpha) {
    return Transfer(destination, QRect(x, y, width, height), source,
                    QRect(sourceX, sourceY, sourceWidth, sourceHeight), constantAlpha);
}

// Rectangles are logical on both sides; each surface turns its own into device pixels.
// Every destination device pixel takes the source device pixel at the same relative
// place (nearest neighbour when the sizes differ), so surfaces of equal density copy
// 1:1; pixels outside either surface are left alone.
bool SurfaceDevices::Transfer(DcHandle destination, QRect target, DcHandle source, QRect from,
                              int alpha) {
    OffscreenSurface* to = SurfaceOf(destination);
    OffscreenSurface* in = SurfaceOf(source);
    // Only unknown contexts or non-positive sizes fail; a rectangle wholly off either surface
    // still returns true.
    if (to == nullptr || in == nullptr || target.width() <= 0 || target.height() <= 0 ||
        from.width() <= 0 || from.height() <= 0) {
        return false;
    }
    // The changed area is taken in logical pixels, clipped to the destination's logical size,
    // before target becomes device pixels.
    const QRect logicalChanged = target & QRect(0, 0, to->width(), to->height());
    target = to->DeviceRect(target);
    from = in->DeviceRect(from);
    QImage& toPixels = to->pixels();
    // The const overload is picked so the source surface is only read.
    const QImage& inPixels = std::as_const(*in).pixels();
    const QRect clipped = target & toPixels.rect();
    if (clipped.isEmpty() || from.isEmpty()) return true;
    const bool sameSize = target.size() == from.size();
    for (int dy = clipped.top(); dy <= clipped.bottom(); ++dy) {
        // Integer division truncates: target at y 0, height 100, from at y 0, height 50 maps dy 37
        // to sy 37*50/100 = 18.
        const int sy = from.y() + (dy - target.y()) * from.height() / target.height();
        if (sy < 0 || sy >= inPixels.height()) continue;
        auto* row = reinterpret_cast<QRgb*>(toPixels.scanLine(dy));
        const auto* inRow = reinterpret_cast<const QRgb*>(inPixels.constScanLine(sy));
        if (sameSize && alpha == kOpaque) {
            // The common full-window and background copies: one run per row.
            const int first = std::max(clipped.left(), target.x() - from.x());
            const int last = std::min(clipped.right(), target.x() - from.x() + inPixels.width() - 1);
            if (first <= last) {
                std::memcpy(row + first, inRow + (first - target.x() + from.x()),
                            static_cast<std::size_t>(last - first + 1) * sizeof(QRgb));
            }
            continue;
        }
        // Scaled or partly transparent copies go pixel by pixel, and source pixels outside the
        // source image are skipped.
        for (int dx = clipped.left(); dx <= clipped.right(); ++dx) {
            const int sx = from.x() + (dx - target.x()) * from.width() / target.width();
            if (sx < 0 || sx >= inPixels.width()) continue;
            row[dx] = alpha == kOpaque ? inRow[sx] : BlendConstant(inRow[sx], row[dx], alpha);
        }
    }
    // Only blits into the window surface are reported, and the report is made even when every row
    // was skipped.
    if (to == windowSurface_() && windowDrawn_) windowDrawn_(logicalChanged);
    return true;
}

}  // namespace quorvane
