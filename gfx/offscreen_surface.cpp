#include "offscreen_surface.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

qreal UsableRatio(qreal ratio) { return ratio > 0 && std::isfinite(ratio) ? ratio : 1; }

// Device edge for a logical edge: rounded, so a ratio such as 1.5 puts logical edge 1
// on device edge 2 rather than leaving a gap or an overlap between neighbours.
int DeviceEdge(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

OffscreenSurface::OffscreenSurface(int32_t width, int32_t height, qreal devicePixelRatio)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const qreal ratio = UsableRatio(devicePixelRatio);
    pixels_ = QImage(DeviceEdge(width_, ratio), DeviceEdge(height_, ratio), QImage::Format_RGB32);
    pixels_.setDevicePixelRatio(ratio);
    if (!pixels_.isNull()) pixels_.fill(Qt::black);
}

QRect OffscreenSurface::DeviceRect(const QRect& logical) const {
    const qreal ratio = devicePixelRatio();
    const int left = DeviceEdge(logical.x(), ratio);
    const int top = DeviceEdge(logical.y(), ratio);
    return QRect(left, top, DeviceEdge(logical.x() + logical.width(), ratio) - left,
                 DeviceEdge(logical.y() + logical.height(), ratio) - top);
}

}  // namespace quorvane
