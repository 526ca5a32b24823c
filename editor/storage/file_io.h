#pragma once

#include <span>
#include <string>

#include "storage/byte_block.h"

namespace quorvane {

struct FileReadResult {
    ByteBlock bytes;
    std::string error;  // empty on success
    explicit operator bool() const { return error.empty(); }
};

// Reads a whole regular file. Refuses directories, unreadable files and files larger
// than `maxSize`, and copes with a file that shrinks or grows while it is read (what
// was there at the end of the read is what is returned, up to the size first seen).
FileReadResult ReadWholeFile(const std::string& path, size_t maxSize);

// Writes `bytes` to `path` without ever leaving it half-written: the bytes go to a
// temporary file in the same folder, which is then renamed over `path`, so a crash or
// a full disk mid-write leaves the old file as it was. On failure the temporary file is removed, any earlier file at `path` is
// untouched, and the reason is returned; an empty string means success.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace quorvane
