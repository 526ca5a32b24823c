// Surfaces of dense screens: logical sizes, device pixels and the rectangles between them.

#include "offscreen_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvane {
namespace {

// Each case gives a ratio, the device size expected for 10 by 7 logical pixels, and the ratio the
// surface keeps. At 1.5, the height of 7 × 1.5 = 10.5 becomes 11. Ratios of 0, negative or NaN
// fall back to 1. The last device pixel reads opaque black, so a new surface starts black.
TEST(OffscreenSurfaceTest, HoldsTheDevicePixelsOfItsLogicalSize) {
    struct Case {
        qreal ratio;
        QSize device;
        qreal keptRatio;
    };
    for (const Case c : {Case{1, {10, 7}, 1}, Case{2, {20, 14}, 2}, Case{1.5, {15, 11}, 1.5},
                         Case{0, {10, 7}, 1}, Case{-2, {10, 7}, 1},
                         Case{std::numeric_limits<qreal>::quiet_NaN(), {10, 7}, 1}}) {
        SCOPED_TRACE(c.ratio);
        const OffscreenSurface surface(10, 7, c.ratio);
        EXPECT_EQ(surface.width(), 10);
        EXPECT_EQ(surface.height(), 7);
        EXPECT_EQ(surface.pixels().size(), c.device);
        EXPECT_EQ(surface.devicePixelRatio(), c.keptRatio);
        EXPECT_EQ(surface.pixels().pixel(c.device.width() - 1, c.device.height() - 1), qRgb(0, 0, 0));
    }
}

// Each logical column must map to device pixels that start where the previous column ended and are
// at least one pixel wide. At 1.25, the 20 columns share 25 device pixels with no gap or overlap.
// The whole logical rectangle must map to the full pixel rectangle.
TEST(OffscreenSurfaceTest, NeighbouringLogicalPixelsMeetInDevicePixels) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const OffscreenSurface surface(20, 20, ratio);
        int nextLeft = 0;
        for (int x = 0; x < 20; ++x) {
            const QRect device = surface.DeviceRect(QRect(x, 0, 1, 1));
            EXPECT_EQ(device.left(), nextLeft) << x;
            EXPECT_GE(device.width(), 1) << x;
            nextLeft = device.left() + device.width();
        }
        EXPECT_EQ(nextLeft, surface.pixels().width()) << "the last pixel ends at the surface's edge";
        EXPECT_EQ(surface.DeviceRect(QRect(0, 0, 20, 20)), surface.pixels().rect());
    }
}

}  // namespace
}  // namespace quorvane
