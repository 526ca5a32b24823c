#pragma once

#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// The watermark turned `degrees` clockwise (--angle), once for a whole run: every photo
// then gets the same turned picture, zoomed to its size. The picture itself for no
// turn; refused when the turned picture would be beyond the picture limits.
Result<SharedPicture> TurnMark(SharedPicture mark, double degrees);

}  // namespace quorvane
