/*
 * Reads a whole regular file into memory and writes a file by replacing it in one step, using
 * plain POSIX descriptors. Every failure comes back as an English reason: the system's text for
 * errno, or a fixed sentence. FileDescriptor closes a descriptor on every return path, and its
 * Close lets the writer check the result of closing before it renames the temporary.
 */
#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace quorvane {

namespace {

// Must run straight after the failing call, before anything else can overwrite errno.
std::string SystemReason() { return std::strerror(errno); }

// Closes the descriptor however the function that opened it returns.
class FileDescriptor {
public:
    // Takes ownership of the descriptor; a negative value, as open or mkostemp return on failure,
    // means there is nothing to close.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a delayed write error) can be reported.
    bool Close() {
        int fd = fd_;
        // Cleared before closing so the destructor never closes the same number a second time,
        // even when close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// "out/a.png" gives "out", "a.png" gives "." and "/a.png" gives "/".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, size_t maxSize) {
    FileReadResult result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = SystemReason();
        return result;
    }
    struct stat info {};
    // Checked on the open descriptor, so every test applies to the file actually opened.
    if (::fstat(fd.get(), &info) != 0) {
        result.error = SystemReason();
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = "it is a folder, not a file";
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "it is not a regular file";
        return result;
    }
    if (static_cast<uint64_t>(info.st_size) > maxSize) {
        // Whole MiB, rounded down: a 64 MiB limit reads "64 MB", and a limit under 1 MiB reads "0
        // MB".
        result.error = "file is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MB";
        return result;
    }
    size_t expected = static_cast<size_t>(info.st_size);
    try {
        // The allocation can throw, and that becomes a reason instead of escaping.
        result.bytes = ByteBlock::Uninitialised(expected);
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read the file";
        return result;
    }
    size_t done = 0;
    // Reads at most the size fstat gave, so a file that grows is cut off there; EINTR only
    // retries.
    while (done < expected) {
        ssize_t got = ::read(fd.get(), result.bytes.data() + done, expected - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = SystemReason();
            result.bytes = ByteBlock();
            return result;
        }
        if (got == 0) break;  // the file shrank while it was read
        done += static_cast<size_t>(got);
    }
    result.bytes.Shrink(done);
    // The shortened bytes are still returned, but an empty error-free read counts as a failure.
    if (done == 0) result.error = "file is empty";
    return result;
}

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat existing {};
    bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return "a folder of that name exists";

    std::string folder = FolderOf(path);
    // "out/a.png" gives the pattern "out/.a.png.XXXXXX", a hidden name in the same folder;
    // mkostemp replaces the Xs and creates the file.
    std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::string pattern = folder + "/." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) return SystemReason();
    std::string tempPath(name.data());

    // The descriptor is still closed by its destructor; this only removes the temporary's name.
    auto fail = [&](std::string reason) {
        ::unlink(tempPath.c_str());
        return reason;
    };

    // A replaced file keeps its permissions; a new one gets the usual 0666 less umask.
    mode_t mode;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd.get(), mode);

    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return fail(SystemReason());
        }
        done += static_cast<size_t>(wrote);
    }
    // Closed before the rename, so a write error reported late by close still leaves the old file
    // in place.
    if (!fd.Close()) return fail(SystemReason());
    // Both names are in one folder, so the rename replaces the target in one step.
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail(SystemReason());
    return {};
}

}  // namespace quorvane
