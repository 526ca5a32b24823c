#pragma once

#include <atomic>

#include <string>
#include <vector>

#include "result/result.h"

namespace quorvane {

// Reads a list of inputs that another program wrote: one path a line, or with
// `nulSeparated` one path per NUL-ended entry (as find -print0 writes them, for names
// that hold line breaks). "-" reads standard input. Empty entries are passed over.
// The list may come through a pipe, so unlike a picture it is read however it arrives,
// within bounds (a list of /dev/zero must end with a reason, not fill the memory or
// run forever): kMaxListEntries entries, kMaxListBytes bytes in all and kMaxListEntryBytes
// in one entry. Reading stops with a reason once `cancel` turns true.
inline constexpr size_t kMaxListEntries = 1'000'000;
inline constexpr size_t kMaxListBytes = size_t{64} << 20;
inline constexpr size_t kMaxListEntryBytes = 4096;
Result<std::vector<std::string>> ReadInputList(const std::string& path, bool nulSeparated,
                                               const std::atomic<bool>* cancel = nullptr);

}  // namespace quorvane
