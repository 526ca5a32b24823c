#include "offscreen_surface.h"

#include <algorithm>

namespace quorvane {

OffscreenSurface::OffscreenSurface(int32_t width, int32_t height)
    : pixels_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
    if (!pixels_.isNull()) pixels_.fill(Qt::black);
}

}  // namespace quorvane
