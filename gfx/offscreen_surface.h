#pragma once

#include <QImage>
#include <cstdint>

namespace quorvane {

// An off-screen pixel surface that drawing contexts paint into: for the window layer it
// stands for a memory device context together with the bitmap selected into it. The
// pixels are opaque RGB, 32 bits each, like a bitmap compatible with a screen, and start
// black. A GraphicsObject made over a surface paints into it until the object is
// deleted, so the surface must outlive it. While a context draws, keep snapshots with
// pixels().copy(): a plain QImage copy would share the pixels that are still changing.
class OffscreenSurface {
public:
    // Negative sizes count as 0; a surface of zero area has no pixels to draw on.
    OffscreenSurface(int32_t width, int32_t height);

    int32_t width() const { return pixels_.width(); }
    int32_t height() const { return pixels_.height(); }

    QImage& pixels() { return pixels_; }
    const QImage& pixels() const { return pixels_; }

private:
    QImage pixels_;
};

}  // namespace quorvane
