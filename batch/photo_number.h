#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/batch_options.h"

namespace quorvane {

// The photo number the invisible mark gives the `index`-th photo of a run (from 0):
// counted up from options.firstPhotoNumber, or with options.photoNumberFromName the first
// number in the file's name (IMG_0042.jpg is 42), the count where the name has none.
// Numbers wrap round past 65535.
uint16_t PhotoNumberFor(const BatchOptions& options, const std::string& path, size_t index);

}  // namespace quorvane
