// The entry point the editor uses: format recognition by content, then the decoder it picks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/picture_invariants.h"
#include "picture/decode_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const quorvane::PictureFormat format = quorvane::SniffPictureFormat(bytes);
    const quorvane::Result<quorvane::SharedPicture> result = quorvane::DecodePicture(bytes);
    // Only a recognised format can give a picture.
    if (result && format == quorvane::PictureFormat::Unknown) std::abort();
    quorvane::fuzz::CheckDecodeResult(result);
    return 0;
}
