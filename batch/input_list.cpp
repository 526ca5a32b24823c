/*
 * Reads a list of paths byte by byte from a file or standard input, cutting at the separator. It
 * stops at the first refusal: a cancel, too many bytes in all, one over-long entry or too many
 * entries. Read errors are told apart from a clean end of file after the loop.
 */
#include "batch/input_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvane {

Result<std::vector<std::string>> ReadInputList(const std::string& path, bool nulSeparated,
                                               const std::atomic<bool>* cancel) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Fail("cannot read the list " + path + ": " + std::strerror(errno));
    std::vector<std::string> paths;
    const char separator = nulSeparated ? '\0' : '\n';
    std::string entry;
    std::string refusal;
    size_t bytes = 0;
    auto take = [&] {
        if (entry.empty()) return;
        // The refusal is set when the list already holds kMaxListEntries and one more arrives; the
        // loop ends on it before reading further.
        if (paths.size() == kMaxListEntries)
            refusal = "holds more than " + std::to_string(kMaxListEntries) + " names";
        paths.push_back(std::move(entry));
        entry.clear();
    };
    for (int c; refusal.empty() && (c = std::fgetc(file)) != EOF;) {
        if (cancel && cancel->load()) {
            refusal = "reading it was interrupted";
        } else if (++bytes > kMaxListBytes) {
            refusal = "is longer than " + std::to_string(kMaxListBytes >> 20) + " MB";
        } else if (c != separator) {
            entry += static_cast<char>(c);
            if (entry.size() > kMaxListEntryBytes)
                refusal = "holds a name longer than " + std::to_string(kMaxListEntryBytes) + " bytes";
        } else {
            take();
        }
    }
    // The last entry may lack a closing separator: "a\nb" still gives two paths.
    if (refusal.empty()) take();
    const bool failed = refusal.empty() && std::ferror(file) != 0;
    // errno is saved before fclose can change it.
    const int error = errno;
    if (!standardInput) std::fclose(file);
    // A read error while cancel is set is reported as an interruption.
    if (failed && cancel && cancel->load()) refusal = "reading it was interrupted";
    if (!refusal.empty()) return Fail("the list " + path + " " + refusal);
    if (failed) return Fail("cannot read the list " + path + ": " + std::strerror(error));
    return paths;
}

}  // namespace quorvane
