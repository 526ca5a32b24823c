#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/picture_limits.h"
#include "result/result.h"
#include "storage/file_io.h"

namespace quorvane {

// Reads a picture file whole and gives its bytes to `decode` (DecodePicture, or any
// decoding of its own that returns a Result). The bytes are released on return, so
// only what was decoded from them stays in memory; a file that cannot be read fails
// with the reason.
template <typename Decode>
auto ReadPictureFile(const std::string& path, Decode&& decode) -> decltype(decode(std::span<const uint8_t>())) {
    Result<ByteBlock> file = ReadWholeFile(path, kMaxPictureFileBytes);
    if (!file) return Fail(file.reason());
    return decode(file->bytes());
}

}  // namespace quorvane
