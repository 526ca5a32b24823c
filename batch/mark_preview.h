#pragma once

#include <cstdint>
#include <string>

#include "batch/batch_options.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// What the batch would write for the photo at `photoPath`, at most `longestSide` pixels
// on its longer side: the output's frame (shrunk, squared) and the mark placed on the
// photo at its full size, as RunBatch places it, then shrunk with it. A JPEG is decoded
// only as large as the preview needs, so a folder's previews come quickly; the pixels
// are close to the output's but not the same. Fails when the photo cannot be read or
// the mark cannot be placed on it (it would be a failure in the batch too).
Result<SharedPicture> MarkedPreview(const std::string& photoPath, const BatchOptions& options,
                                    const SharedPicture& watermark, int32_t longestSide);

}  // namespace quorvane
