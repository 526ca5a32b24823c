/*
 * Recognises a file the program was given before under any path that reaches it. Add stats the
 * path once and files it under its device and inode, and also under its folder's identity with its
 * name in ASCII lower case, keeping the size and modification time beside the latter. Find tries
 * the identity first and falls back on folder and name only when that misses, and then the size
 * and time must match as well.
 */
#include "storage/file_identity.h"

#include <sys/stat.h>

#include <algorithm>

namespace quorvane {
namespace {

struct Status {
    FileIdentity identity;
    off_t size;
    int64_t modified;
};

std::optional<Status> StatusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Seconds and nanoseconds fold into one count: 3 s and 250 ns give 3'000'000'250.
    return Status{{status.st_dev, status.st_ino}, status.st_size,
                  int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The folder's identity and the name in it, in lower case; none when the folder is not there.
std::optional<std::tuple<FileIdentity, std::string>> FolderAndName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::optional<FileIdentity> identity = IdentityOf(folder);
    if (!identity || name.empty()) return std::nullopt;
    // Only A to Z are lowered and every other byte stays as it is, so "IMG.Jpg" becomes "img.jpg".
    std::ranges::transform(name, name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return std::tuple{*identity, std::move(name)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

void KnownFiles::Add(const std::string& path) {
    const std::optional<Status> status = StatusOf(path);
    if (!status) return;
    byIdentity_.emplace(status->identity, path);
    if (auto key = FolderAndName(path)) byFolderAndName_.emplace(std::move(*key), Seen{path, status->size, status->modified});
}

std::optional<std::string> KnownFiles::Find(const std::string& path) const {
    const std::optional<Status> status = StatusOf(path);
    if (!status) return std::nullopt;
    if (auto known = byIdentity_.find(status->identity); known != byIdentity_.end()) return known->second;
    const auto key = FolderAndName(path);
    if (!key) return std::nullopt;
    auto seen = byFolderAndName_.find(*key);
    // A file of the same name whose size or time changed since Add counts as a different file.
    if (seen == byFolderAndName_.end() || seen->second.size != status->size || seen->second.modified != status->modified)
        return std::nullopt;
    return seen->second.path;
}

}  // namespace quorvane
