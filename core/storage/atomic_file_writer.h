#pragma once

#include <mutex>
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
// Decides at the last moment whether a finished file may take its name, for writers that
// must not replace what is there: the check runs just before the rename, and the check,
// the rename and Committed() happen under the guard's lock, so two writers' checks and
// renames never interleave. A guard that does not allow replacing lets a file take only
// a name that is free at the rename itself.
class CommitGuard {
public:
    virtual ~CommitGuard() = default;
    // Whether the file at `path` (any file the name reaches now) may be replaced, or is
    // free; the failure's reason otherwise.
    virtual Status MayCommit(const std::string& path) = 0;
    // Whether an existing file at the name is replaced at all.
    virtual bool ReplacesExisting() const = 0;
    // The file is in place under `path`.
    virtual void Committed(const std::string& path) = 0;

    std::mutex mutex;
};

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
    // Flushes and renames the file into place; with a guard, only as it allows.
    Status Commit(CommitGuard* guard = nullptr);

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
