#include "picture_image.h"

namespace quorvane {

QImage OpaquePictureImage(SharedPicture picture) {
    if (!picture) return {};
    const Picture& pixels = *picture;
    auto* owner = new SharedPicture(std::move(picture));
    // B, G, R, t in memory is Format_RGB32 on this byte order, the t byte unread.
    return QImage(pixels.data(), pixels.width(), pixels.height(), static_cast<qsizetype>(pixels.stride()),
                  QImage::Format_RGB32, [](void* held) { delete static_cast<SharedPicture*>(held); }, owner);
}

}  // namespace quorvane
