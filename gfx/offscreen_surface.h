#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace quorvane {

// An off-screen pixel surface that drawing contexts paint into: for the window layer it
// stands for a memory device context together with the bitmap selected into it. The
// pixels are opaque RGB, 32 bits each, like a bitmap compatible with a screen, and start
// black. A GraphicsObject made over a surface paints into it until the object is
// deleted, so the surface must outlive it. While a context draws, keep snapshots with
// pixels().copy(): a plain QImage copy would share the pixels that are still changing.
//
// Sizes and drawing coordinates are logical (window) pixels. On a dense screen the
// surface holds `devicePixelRatio` device pixels per logical pixel in each direction,
// and its image carries that ratio, so a painter on it still draws in logical
// coordinates while text and pictures get the full device resolution.
class OffscreenSurface {
public:
    // Negative sizes count as 0; a surface of zero area has no pixels to draw on. A
    // ratio of 0 or less, or not a number, counts as 1.
    OffscreenSurface(int32_t width, int32_t height, qreal devicePixelRatio = 1);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    qreal devicePixelRatio() const { return pixels_.devicePixelRatio(); }

    // The device pixels that cover `logical`. Edges map independently, so rectangles
    // that meet in logical pixels meet in device pixels too, at any ratio.
    QRect DeviceRect(const QRect& logical) const;

    QImage& pixels() { return pixels_; }
    const QImage& pixels() const { return pixels_; }

private:
    int32_t width_;
    int32_t height_;
    QImage pixels_;
};

}  // namespace quorvane
