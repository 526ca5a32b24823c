#include "batch/turned_mark.h"

#include <cmath>
#include <new>

#include "canvas/rotate_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {

Result<SharedPicture> TurnMark(SharedPicture mark, double degrees) {
    if (!std::isfinite(degrees)) return Fail("the watermark's angle must be a number of degrees");
    if (degrees == 0) return mark;
    const TurnedSize size = RotatedSize(mark->width(), mark->height(), degrees);
    if (Status fits = CheckPictureSize(size.width, size.height); !fits)
        return Fail("the watermark turned by --angle would be too large: " + fits.reason());
    try {
        return RotatePicture(*mark, degrees);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to turn the watermark");
    }
}

}  // namespace quorvane
