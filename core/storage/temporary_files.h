#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quorvane {

// The hidden temporaries that AtomicFileWriter writes into until Commit(). A process
// killed while it writes (kill -9, a power cut) cannot remove its own, so each name says
// who owns it, and a later program removes those whose owner is gone:
//   .quorvane-PID@HOST-XXXXXX.part
// The name never contains the final name, so it fits the file system's limit on names
// however long the final one is.

// The template for mkostemps(): the six X are replaced, kTemporarySuffix follows them.
std::string TemporaryNameTemplate();
inline constexpr std::string_view kTemporarySuffix = ".part";

struct TemporaryOwner {
    pid_t pid = 0;
    std::string host;
};

// The owner named by a temporary's file name; nothing for any other name.
std::optional<TemporaryOwner> ParseTemporaryName(std::string_view name);

// Removes the temporaries in `folder` ("" for the current one; not below it) that this machine's processes
// wrote and no running process owns any longer: the process is gone, or its number now
// belongs to a process that started after the file was last written. Returns how many
// were removed; a folder that cannot be read removes nothing.
size_t RemoveAbandonedTemporaries(const std::string& folder);

}  // namespace quorvane
