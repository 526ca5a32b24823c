#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace quorvane {

namespace {

std::string SystemReason() { return std::strerror(errno); }

// Closes the descriptor however the function that opened it returns.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
private:
    int fd_;
};

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, size_t maxSize) {
    FileReadResult result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = SystemReason();
        return result;
    }
    struct stat info {};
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
        result.error = "file is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MB";
        return result;
    }
    size_t expected = static_cast<size_t>(info.st_size);
    try {
        result.bytes = ByteBlock::Uninitialised(expected);
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read the file";
        return result;
    }
    size_t done = 0;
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
    if (done == 0) result.error = "file is empty";
    return result;
}

}  // namespace quorvane
