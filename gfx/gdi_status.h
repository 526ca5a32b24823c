#pragma once

#include <cstdint>

namespace quorvane {

// Status numbers of the drawing layer. They keep the numbering of the graphics library
// the program was first written against, so a status means the same thing whatever
// library draws underneath.
enum GdiStatus : int32_t {
    kStatusOk = 0,
    kStatusGenericError = 1,
    kStatusInvalidParameter = 2,
    kStatusOutOfMemory = 3,
    kStatusObjectBusy = 4,
    kStatusFileNotFound = 10,
    kStatusUnknownImageFormat = 13,
    kStatusFontFamilyNotFound = 14,
};

}  // namespace quorvane
