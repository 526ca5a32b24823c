/*
 * Turns the watermark once for a whole run. A zero angle hands back the same shared picture. The
 * call fails with a reason when the angle is not finite, when the turned size breaks the picture
 * limits, or when memory runs out while turning.
 */
#include "batch/turned_mark.h"

#include <cmath>
#include <new>

#include "batch/mark_reasons.h"
#include "canvas/rotate_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {

Result<SharedPicture> TurnMark(SharedPicture mark, double degrees) {
    if (!std::isfinite(degrees)) return Fail(EnglishText(MarkReason::AngleNotANumber));
    if (degrees == 0) return mark;
    // The turned size is checked before any pixels are allocated, so an oversized turn is refused
    // without trying it.
    const TurnedSize size = RotatedSize(mark->width(), mark->height(), degrees);
    if (Status fits = CheckPictureSize(size.width, size.height); !fits)
        return Fail(EnglishText(MarkReason::TurnedTooLarge, {}, fits.reason()));
    try {
        return RotatePicture(*mark, degrees);
    } catch (const std::bad_alloc&) {
        return Fail(EnglishText(MarkReason::NoMemoryToTurn));
    }
}

}  // namespace quorvane
