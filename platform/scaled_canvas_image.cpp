#include "scaled_canvas_image.h"

namespace quorvane {

void ScaledCanvasImage::Reset(QSize sourceSize, QSize imageSize) {
    shrunk_.Reset(sourceSize.width(), sourceSize.height(), imageSize.width(), imageSize.height());
    WrapPixels();
}

void ScaledCanvasImage::Refresh(const CompositionCanvas& canvas) {
    shrunk_.Refresh(canvas);
    // A new image over the same pixels: painters that keep what they drew of an image
    // by its cache key must not show the old pixels.
    WrapPixels();
}

void ScaledCanvasImage::RefreshQuickly(const CompositionCanvas& canvas) {
    shrunk_.RefreshQuickly(canvas);
    WrapPixels();
}

void ScaledCanvasImage::WrapPixels() {
    // The shrunk pixels are B, G, R, 0xFF in memory: Format_RGB32 on this byte order.
    image_ = QImage(shrunk_.pixels(), shrunk_.width(), shrunk_.height(), static_cast<qsizetype>(shrunk_.stride()),
                    QImage::Format_RGB32);
}

}  // namespace quorvane
