#pragma once

#include <QRegion>
#include <cstdint>

namespace quorvane {

// The region of a rectangle with rounded corners, as a window outline is cut: right and
// bottom exclusive and, as the classic region call does it, one pixel short of them, so
// (0, 0, W + 1, H + 1) covers a W x H window. Each corner is a quarter of an ellipse
// cornerWidth x cornerHeight; a corner size below 2 leaves square corners.
[[nodiscard]] QRegion RoundRectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int32_t cornerWidth, int32_t cornerHeight);

}  // namespace quorvane
