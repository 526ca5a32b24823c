/*
 * Turns a picture's size into success or a Fail with a readable reason, testing in order for no
 * pixels, a side over the limit, then too many pixels.
 */
#include "picture/picture_limits.h"

#include <string>

namespace quorvane {

Status CheckPictureSize(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) {
        return Fail("picture has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return Fail("picture is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels; the limit is " + std::to_string(kMaxPictureSide) + " on each side");
    }
    // Both sides are at most 32767 here, so the product cannot overflow; 20000 x 6000 gives
    // 120000000, refused as 120 megapixels against 100.
    if (width * height > kMaxPicturePixels) {
        return Fail("picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
                    std::to_string(width * height / 1'000'000) + " megapixels); the limit is " +
                    std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels");
    }
    return {};
}

}  // namespace quorvane
