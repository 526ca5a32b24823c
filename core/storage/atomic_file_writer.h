#pragma once

#include <span>
#include <string>

#include "result/result.h"

namespace quorvane {

// Writes a file so that it is never seen half-written: bytes go to a hidden temporary
// file in the destination's folder (named by storage/temporary_files.h), and only
// Commit() flushes it to disk and renames it over the destination. A writer destroyed
// without a successful Commit() removes its temporary file, so a failed or abandoned
// write leaves the folder exactly as it was; one killed outright leaves a temporary
// that RemoveAbandonedTemporaries() recognises.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // After a failure the writer is closed and its temporary file is gone.
    Status Open(const std::string& path);
    // The disk starts taking each megabyte as it is written, so that Commit() mostly
    // waits for the last of them, not all of them.
    Status Write(std::span<const uint8_t> bytes);
    Status Commit();

private:
    // Closes and removes the temporary file, and gives the failure to return.
    Failure Abandon(std::string reason);

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    size_t written_ = 0;
    size_t flushStarted_ = 0;  // bytes the disk was asked to take
};

}  // namespace quorvane
