#pragma once

#include <string>

#include "result/result.h"
#include "storage/byte_block.h"

namespace quorvane {

// Reads a whole regular file. Refuses unreadable files, files larger than `maxSize` and
// anything that is not a regular file (a folder, a named pipe, a device, a socket),
// at once and with the reason, never waiting on it. Copes with a file that shrinks or
// grows while it is read (what was there at the end of the read is what is returned,
// up to the size first seen).
Result<ByteBlock> ReadWholeFile(const std::string& path, size_t maxSize);

}  // namespace quorvane
