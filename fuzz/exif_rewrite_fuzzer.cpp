// The EXIF block an output carries, made from an arbitrary input block. A block that
// comes out must read again, and hold no byte of what it leaves out: the thumbnail, its
// directory, the maker's notes and, unless asked for, the GPS directory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/exif_dropped_ranges.h"
#include "picture/exif_orientation.h"
#include "picture/exif_rewrite.h"
#include "picture/exif_tiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool keepGps = data[0] & 1;
    const auto orientation =
        data[0] & 2 ? quorvane::OutputOrientation::AsInputStored : quorvane::OutputOrientation::Upright;
    std::vector<uint8_t> payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), data + 1, data + size);
    const quorvane::OutputExif rewritten = quorvane::RewriteExif(payload, 640, 480, keepGps, orientation);
    const std::vector<uint8_t>& output = rewritten.block;
    const int inputOrientation = quorvane::FindExifOrientation(payload).value;
    if (output.empty()) {
        // Pixels stored as the input's must never lose their turn.
        if (orientation == quorvane::OutputOrientation::AsInputStored && inputOrientation != 1) std::abort();
        return 0;
    }
    if (!quorvane::IsReadableExif(output)) std::abort();
    const int outputOrientation = quorvane::FindExifOrientation(output).value;
    if (outputOrientation != (orientation == quorvane::OutputOrientation::Upright ? 1 : inputOrientation)) std::abort();
    quorvane::fuzz::CheckNoDroppedBytes(payload, rewritten, keepGps);
    return 0;
}
