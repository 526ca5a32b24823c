#pragma once

#include "picture/picture.h"

namespace quorvane {

// Turns a picture upright from its EXIF orientation (1 to 8): 2 mirrors it left to
// right, 3 turns it half round, 4 mirrors it top to bottom, 5 mirrors it across its
// main diagonal, 6 turns it a quarter clockwise, 7 mirrors it across the other
// diagonal and 8 turns it a quarter anticlockwise. Orientation 1 or any other value
// gives the picture itself. Throws std::bad_alloc when the memory cannot be had.
SharedPicture UprightPicture(const SharedPicture& picture, int orientation);

}  // namespace quorvane
