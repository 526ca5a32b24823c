#include "batch/input_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvane {

Result<std::vector<std::string>> ReadInputList(const std::string& path, bool nulSeparated) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Fail("cannot read the list " + path + ": " + std::strerror(errno));
    std::vector<std::string> paths;
    const char separator = nulSeparated ? '\0' : '\n';
    std::string entry;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c != separator) {
            entry += static_cast<char>(c);
        } else if (!entry.empty()) {
            paths.push_back(std::move(entry));
            entry.clear();
        }
    }
    if (!entry.empty()) paths.push_back(std::move(entry));
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    if (!standardInput) std::fclose(file);
    if (failed) return Fail("cannot read the list " + path + ": " + std::strerror(error));
    return paths;
}

}  // namespace quorvane
