#include "storage/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace quorvane {
namespace {

constexpr std::string_view kPrefix = ".quorvane-";
constexpr size_t kRandomLength = 6;  // the X of the template

// This machine's name as it goes into file names: a folder shared between machines
// holds temporaries of processes that this machine cannot see.
const std::string& ThisHost() {
    static const std::string host = [] {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::string("localhost");
        std::string safe(name);
        if (safe.size() > 64) safe.resize(64);
        for (char& c : safe) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '.' || c == '-' || c == '_';
            if (!plain) c = '_';
        }
        return safe;
    }();
    return host;
}

// When the process numbered `pid` started, in seconds since the epoch; nothing when
// that cannot be read.
std::optional<double> ProcessStartSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name in parentheses may hold spaces; the fields after it do not.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index)
        if (index == 22) {
            startTicks = std::stoull(field);
            break;
        }
    std::ifstream system("/proc/stat");
    for (std::string key; system >> key;) {
        if (key != "btime") continue;
        long long bootSeconds = 0;
        if (!(system >> bootSeconds) || startTicks == 0) return std::nullopt;
        return double(bootSeconds) + double(startTicks) / double(::sysconf(_SC_CLK_TCK));
    }
    return std::nullopt;
}

bool OwnerIsGone(pid_t pid, const struct stat& file) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    // A number is reused once its process has ended; a process that started after the
    // file was last written cannot be the one writing it. Boot time is kept in whole
    // seconds, hence the second of slack.
    std::optional<double> started = ProcessStartSeconds(pid);
    const double written = double(file.st_mtim.tv_sec) + double(file.st_mtim.tv_nsec) * 1e-9;
    return started && *started > written + 1.0;
}

}  // namespace

std::string TemporaryNameTemplate() {
    return std::string(kPrefix) + std::to_string(::getpid()) + "@" + ThisHost() + "-" +
           std::string(kRandomLength, 'X') + std::string(kTemporarySuffix);
}

std::optional<TemporaryOwner> ParseTemporaryName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    // PID@HOST-XXXXXX
    if (name.size() < kRandomLength + 1 || name[name.size() - kRandomLength - 1] != '-') return std::nullopt;
    name.remove_suffix(kRandomLength + 1);
    const size_t at = name.find('@');
    if (at == std::string_view::npos || at + 1 == name.size()) return std::nullopt;
    TemporaryOwner owner;
    auto [end, error] = std::from_chars(name.data(), name.data() + at, owner.pid);
    if (error != std::errc() || end != name.data() + at || owner.pid <= 0) return std::nullopt;
    owner.host = name.substr(at + 1);
    return owner;
}

size_t RemoveAbandonedTemporaries(const std::string& folder) {
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr) return 0;
    const int fd = ::dirfd(directory);
    size_t removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        std::optional<TemporaryOwner> owner = ParseTemporaryName(entry->d_name);
        if (!owner || owner->host != ThisHost()) continue;
        struct stat file {};
        if (::fstatat(fd, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode)) continue;
        if (OwnerIsGone(owner->pid, file) && ::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(directory);
    return removed;
}

}  // namespace quorvane
