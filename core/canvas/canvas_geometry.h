#pragma once

#include <algorithm>
#include <cstdint>

namespace quorvane {

// A rectangle in canvas coordinates: origin at the top-left corner of the drawing
// area, x to the right, y down. Empty when either side is 0 or less.
struct CanvasRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int64_t right() const { return int64_t{x} + width; }
    int64_t bottom() const { return int64_t{y} + height; }

    CanvasRect Intersect(const CanvasRect& other) const {
        if (empty() || other.empty()) return {};
        int64_t left = std::max<int64_t>(x, other.x);
        int64_t top = std::max<int64_t>(y, other.y);
        int64_t r = std::min(right(), other.right());
        int64_t b = std::min(bottom(), other.bottom());
        if (r <= left || b <= top) return {};
        return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(r - left),
                static_cast<int32_t>(b - top)};
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

}  // namespace quorvane
