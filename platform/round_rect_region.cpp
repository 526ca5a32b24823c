/*
 * Builds the region row by row: each corner row is cut inward by the ellipse's inset and mirrored
 * at the top and bottom, and one block fills the rows between.
 */
#include "round_rect_region.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

QRegion RoundRectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int32_t cornerWidth, int32_t cornerHeight) {
    // The minus one follows the classic call: (0, 0, 101, 51) gives a 100 x 50 area.
    const int width = right - left - 1;
    const int height = bottom - top - 1;
    if (width <= 0 || height <= 0) return QRegion();
    const double radiusX = std::min(cornerWidth, width) / 2.0;
    const double radiusY = std::min(cornerHeight, height) / 2.0;
    // A radius under one pixel, from a corner size below 2, leaves a plain rectangle.
    if (radiusX < 1.0 || radiusY < 1.0) return QRegion(left, top, width, height);

    // Rows inside the corners are cut where the ellipse leaves the pixel's centre line;
    // the rows between the corners span the full width.
    QRegion region;
    const int cornerRows = static_cast<int>(std::ceil(radiusY));
    const auto inset = [&](int row) {
        const double dy = radiusY - (row + 0.5);
        if (dy <= 0) return 0;
        const double dx = radiusX * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (radiusY * radiusY)));
        // The small epsilon keeps an inset that is exactly whole from rounding up one pixel.
        return static_cast<int>(std::ceil(radiusX - dx - 1e-9));
    };
    for (int row = 0; row < cornerRows && row < height; ++row) {
        const int cut = inset(row);
        region += QRect(left + cut, top + row, width - 2 * cut, 1);
        region += QRect(left + cut, top + height - 1 - row, width - 2 * cut, 1);
    }
    if (height > 2 * cornerRows) {
        region += QRect(left, top + cornerRows, width, height - 2 * cornerRows);
    }
    return region;
}

}  // namespace quorvane
