#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace quorvane {

// The size of the box that holds a width x height picture turned by `degrees`: sides
// swap at 90 and 270; other angles need the turned corners' bounding box, rounded up.
struct TurnedSize {
    int64_t width = 0;
    int64_t height = 0;
};
TurnedSize RotatedSize(int32_t width, int32_t height, double degrees);

// Turns a picture by `degrees` (finite), clockwise as seen on screen for positive
// angles. Whole quarter turns move pixels exactly. Other angles are resampled with a
// cubic filter on opacity-weighted colours into the box RotatedSize gives, centred; the
// corners around the turned picture stay fully transparent (t = 255), so they neither
// show nor catch the pointer. Throws std::bad_alloc when the memory cannot be had; the
// caller checks RotatedSize against the picture limits first.
SharedPicture RotatePicture(const Picture& picture, double degrees);

}  // namespace quorvane
