#include "storage/atomic_file_writer.h"

#include "storage/storage_reasons.h"
#include "storage/temporary_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

std::string SystemReason() { return std::strerror(errno); }

// Renames `from` to `to` only when no file has the name `to`, file systems that cannot
// promise that in one step included (the check and the rename are then two steps, which
// the guard's lock keeps apart from this program's other writers).
int RenameToFreeName(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

Failure AtomicFileWriter::Abandon(std::string reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    return Fail(std::move(reason));
}

Status AtomicFileWriter::Open(const std::string& path) {
    if (path.empty()) return Fail(EnglishText(StorageReason::NoFileName));
    struct stat existing {};
    bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return Fail(EnglishText(StorageReason::FolderOfThatName));

    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (path.back() == '/') return Fail(EnglishText(StorageReason::NoFileName));
    std::string pattern = folder + "/" + TemporaryNameTemplate();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemps(name.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd_ < 0) return Fail(SystemReason());
    path_ = path;
    tempPath_ = name.data();

    // A replaced file keeps its permissions; a new one gets the usual 0666 less umask.
    mode_t mode;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return {};
}

Status AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return Fail(EnglishText(StorageReason::NotOpen));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return Abandon(SystemReason());
        }
        done += static_cast<size_t>(wrote);
    }
    written_ += done;
#ifdef SYNC_FILE_RANGE_WRITE
    // Whole pages only: a page written again while the disk takes it would have to wait.
    constexpr size_t kFlushStep = size_t{1} << 20;
    if (written_ - flushStarted_ >= kFlushStep) {
        const size_t end = written_ / 4096 * 4096;
        ::sync_file_range(fd_, static_cast<off_t>(flushStarted_), static_cast<off_t>(end - flushStarted_),
                          SYNC_FILE_RANGE_WRITE);
        flushStarted_ = end;
    }
#endif
    return {};
}

Status AtomicFileWriter::Commit(CommitGuard* guard) {
    if (fd_ < 0) return Fail(EnglishText(StorageReason::NotOpen));
    // On disk before it has its final name: after a power cut the name holds the old
    // file or the whole new one, never an empty or partial file.
    if (::fsync(fd_) != 0) return Abandon(SystemReason());
    int fd = fd_;
    fd_ = -1;
    // close() can report a write error that the file system delayed (NFS, quotas).
    if (::close(fd) != 0) return Abandon(SystemReason());
    if (!guard) {
        if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return Abandon(SystemReason());
        tempPath_.clear();
        return {};
    }
    std::lock_guard lock(guard->mutex);
    if (Status allowed = guard->MayCommit(path_); !allowed) return Abandon(allowed.reason());
    const int renamed = guard->ReplacesExisting() ? ::rename(tempPath_.c_str(), path_.c_str())
                                                  : RenameToFreeName(tempPath_.c_str(), path_.c_str());
    if (renamed != 0) {
        if (errno == EEXIST) return Abandon("a file named " + path_ + " appeared while it was written");
        return Abandon(SystemReason());
    }
    tempPath_.clear();
    guard->Committed(path_);
    return {};
}

}  // namespace quorvane
