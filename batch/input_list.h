#pragma once

#include <string>
#include <vector>

#include "result/result.h"

namespace quorvane {

// Reads a list of inputs that another program wrote: one path a line, or with
// `nulSeparated` one path per NUL-ended entry (as find -print0 writes them, for names
// that hold line breaks). "-" reads standard input. Empty entries are passed over.
// The list may come through a pipe, so unlike a picture it is read however it arrives.
Result<std::vector<std::string>> ReadInputList(const std::string& path, bool nulSeparated);

}  // namespace quorvane
