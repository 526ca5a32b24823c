#pragma once

#include <cstdint>
#include <memory>

#include "picture/picture.h"

namespace quorvane {

// Resamples a picture to width x height (both > 0) for the canvas's zoom. Each
// direction on its own: area averaging where it shrinks, so that every source pixel
// counts; bilinear where it grows. Colours are weighted by opacity (255 - t), so
// transparent pixels lend no colour to their neighbours and edges get no dark fringe.
// Throws std::bad_alloc when the memory cannot be had.
std::shared_ptr<Picture> ResamplePicture(const Picture& source, int32_t width, int32_t height);

}  // namespace quorvane
