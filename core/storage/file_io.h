#pragma once

#include <string>

#include "result/result.h"
#include "storage/byte_block.h"

namespace quorvane {

// Reads a whole regular file. Refuses directories, unreadable files and files larger
// than `maxSize`, and copes with a file that shrinks or grows while it is read (what
// was there at the end of the read is what is returned, up to the size first seen).
Result<ByteBlock> ReadWholeFile(const std::string& path, size_t maxSize);

}  // namespace quorvane
