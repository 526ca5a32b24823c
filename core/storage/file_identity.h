#pragma once

#include <sys/types.h>

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace quorvane {

// What the file system says a file is, whatever name reaches it: two names of one file
// (a link, or two spellings on a disk that does not tell case apart) have one identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file `path` names, links followed; none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Files to recognise under any name that reaches them. Most file systems give one file
// one inode whatever its spelling; some under FUSE (exFAT cards among them) number each
// spelling apart, so a name in the same folder that differs only in ASCII case, naming
// a file of the same size and time, counts as the same file too: wrongly taking two
// files for one refuses a write, the other way round would lose a photo.
class KnownFiles {
public:
    // Remembers the file `path` names now; a missing file is not remembered.
    void Add(const std::string& path);
    // The path given to Add of the file `path` names, if it is one of them.
    std::optional<std::string> Find(const std::string& path) const;
    bool Contains(const std::string& path) const { return Find(path).has_value(); }

private:
    struct Seen {
        std::string path;
        off_t size;
        int64_t modified;  // nanoseconds
    };
    std::map<FileIdentity, std::string> byIdentity_;
    std::map<std::tuple<FileIdentity, std::string>, Seen> byFolderAndName_;  // folder's identity, name in lower case
};

}  // namespace quorvane
