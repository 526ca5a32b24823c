#include "picture/upright_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace quorvane {

SharedPicture UprightPicture(const SharedPicture& picture, int orientation) {
    if (orientation < 2 || orientation > 8) return picture;
    const int64_t w = picture->width();
    const int64_t h = picture->height();
    const bool swapsSides = orientation >= 5;
    std::shared_ptr<Picture> upright = Picture::Allocate(static_cast<int32_t>(swapsSides ? h : w),
                                                         static_cast<int32_t>(swapsSides ? w : h));

    // Every turn is a walk over the source: the upright pixel (x, y) is the source pixel
    // at start + x * stepX + y * stepY, counted in pixels.
    int64_t start = 0, stepX = 1, stepY = w;
    switch (orientation) {
        case 2: start = w - 1;           stepX = -1; stepY = w;  break;
        case 3: start = h * w - 1;       stepX = -1; stepY = -w; break;
        case 4: start = (h - 1) * w;     stepX = 1;  stepY = -w; break;
        case 5: start = 0;               stepX = w;  stepY = 1;  break;
        case 6: start = (h - 1) * w;     stepX = -w; stepY = 1;  break;
        case 7: start = h * w - 1;       stepX = -w; stepY = -1; break;
        case 8: start = w - 1;           stepX = w;  stepY = -1; break;
    }

    // In tiles, so that a quarter turn reads each source cache line once, not once per pixel.
    constexpr int32_t kTile = 64;
    const auto* source = reinterpret_cast<const uint8_t*>(picture->data());
    const int32_t width = upright->width();
    const int32_t height = upright->height();
    for (int32_t tileY = 0; tileY < height; tileY += kTile) {
        const int32_t endY = std::min(height, tileY + kTile);
        for (int32_t tileX = 0; tileX < width; tileX += kTile) {
            const int32_t endX = std::min(width, tileX + kTile);
            for (int32_t y = tileY; y < endY; ++y) {
                uint8_t* target = upright->row(y) + size_t(tileX) * 4;
                int64_t at = start + tileX * stepX + y * stepY;
                for (int32_t x = tileX; x < endX; ++x, at += stepX, target += 4)
                    std::memcpy(target, source + at * 4, 4);
            }
        }
    }
    return upright;
}

}  // namespace quorvane
