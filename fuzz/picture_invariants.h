#pragma once

// What every decode must give, whatever the input: a picture within the limits with
// every pixel readable, or no picture and a reason. A breach aborts, so the fuzzer keeps
// the input.

#include <cstdint>
#include <cstdlib>

#include "picture/picture.h"
#include "picture/picture_limits.h"
#include "result/result.h"

namespace quorvane::fuzz {

// Where the pixel sum goes, so that the reads are not optimised away.
inline volatile uint32_t pixelSum;

inline void CheckDecodeResult(const Result<SharedPicture>& result) {
    if (!result) {
        if (result.reason().empty()) std::abort();
        return;
    }
    const Picture& picture = *result.value();
    if (!CheckPictureSize(picture.width(), picture.height())) std::abort();
    // Touches every page and the last byte, so AddressSanitizer sees a buffer shorter
    // than its size says.
    uint32_t sum = 0;
    for (size_t i = 0; i < picture.byteSize(); i += 4096) sum += picture.data()[i];
    sum += picture.data()[picture.byteSize() - 1];
    pixelSum = sum;
}

}  // namespace quorvane::fuzz
