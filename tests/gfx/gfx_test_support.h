#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>

#include "drawing_state.h"

namespace quorvane::test {

// A status no operation of the layer ever stores, to see whether one stored anything.
inline constexpr int32_t kUntouchedStatus = 7777;

inline int32_t LastStatus() { return CurrentDrawingState().lastStatus; }

// Every drawing test starts with the sentinel status.
class GfxTest : public ::testing::Test {
protected:
    void SetUp() override { CurrentDrawingState().lastStatus = kUntouchedStatus; }
};

// The smallest rectangle holding every pixel of `image` that differs from `background`;
// empty when none does.
inline QRect InkBounds(const QImage& image, QColor background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

}  // namespace quorvane::test
