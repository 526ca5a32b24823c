#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "storage/storage_reasons.h"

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

// Why a file of this type is not read, or "" for a regular file. Only regular files
// hold a picture; a pipe or a device would give bytes for ever or none at all.
std::string IrregularFileReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return EnglishText(StorageReason::IsFolder);
    if (S_ISFIFO(mode)) return EnglishText(StorageReason::IsNamedPipe);
    if (S_ISSOCK(mode)) return EnglishText(StorageReason::IsSocket);
    if (S_ISCHR(mode) || S_ISBLK(mode)) return EnglishText(StorageReason::IsDevice);
    return EnglishText(StorageReason::NotRegular);
}

}  // namespace

Result<ByteBlock> ReadWholeFile(const std::string& path, size_t maxSize) {
    // Opening a named pipe for reading waits for a writer, maybe for ever; without
    // blocking the open returns at once and the file's type decides below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return Fail(SystemReason());
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Fail(SystemReason());
    if (std::string reason = IrregularFileReason(info.st_mode); !reason.empty()) return Fail(std::move(reason));
    // Reads of a regular file then wait for slow storage as any read does.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (static_cast<uint64_t>(info.st_size) > maxSize)
        return Fail(maxSize >= (size_t{1} << 20)
                        ? EnglishText(StorageReason::LargerThanMb, {static_cast<int64_t>(maxSize >> 20)})
                        : EnglishText(StorageReason::LargerThanKb, {static_cast<int64_t>(maxSize >> 10)}));
    size_t expected = static_cast<size_t>(info.st_size);
    ByteBlock bytes;
    try {
        bytes = ByteBlock::Uninitialised(expected);
    } catch (const std::bad_alloc&) {
        return Fail(EnglishText(StorageReason::NoMemoryToRead));
    }
    size_t done = 0;
    while (done < expected) {
        ssize_t got = ::read(fd.get(), bytes.data() + done, expected - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Fail(SystemReason());
        }
        if (got == 0) break;  // the file shrank while it was read
        done += static_cast<size_t>(got);
    }
    if (done == 0) return Fail(EnglishText(StorageReason::Empty));
    bytes.Shrink(done);
    return bytes;
}

}  // namespace quorvane
