// Reduced decodes for previews, turned upright. The longest side asked for follows from
// the input's length, so that every picture of the decoder corpus is a seed as it is.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "fuzz/picture_invariants.h"
#include "picture/upright_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int32_t longestSide = static_cast<int32_t>(1 + (uint64_t{size} * 2654435761u) % 2048);
    const std::span<const uint8_t> bytes(data, size);
    const quorvane::Result<quorvane::ReducedPicture> reduced = quorvane::DecodeUprightReducedPicture(bytes, longestSide);
    if (!reduced) {
        if (reduced.reason().empty()) std::abort();
        return 0;
    }
    const quorvane::ReducedPicture& picture = reduced.value();
    quorvane::fuzz::CheckDecodeResult(picture.picture);
    // Never larger than the whole picture, and never smaller than asked unless the whole is.
    if (picture.picture->width() > picture.fullWidth || picture.picture->height() > picture.fullHeight) std::abort();
    if (std::max(picture.picture->width(), picture.picture->height()) < longestSide &&
        (picture.picture->width() != picture.fullWidth || picture.picture->height() != picture.fullHeight))
        std::abort();
    return 0;
}
