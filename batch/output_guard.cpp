#include "batch/output_guard.h"

#include <sys/stat.h>

namespace quorvane {

OutputGuard::OutputGuard(bool overwrite, bool overwriteInputs, std::span<const std::string> inputs)
    : overwrite_(overwrite), overwriteInputs_(overwriteInputs) {
    for (const std::string& input : inputs) inputs_.Add(input);
}

Status OutputGuard::MayCommit(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) return Fail("its output " + path + " exists and is not a regular file");
    if (std::optional<std::string> other = written_.Find(path))
        return Fail("its output " + path + " is the file " + *other +
                    " this run wrote for another photo (the disk does not tell the names apart)");
    const bool input = inputs_.Contains(path);
    if (input && !overwriteInputs_)
        return Fail("its output " + path + " would replace an input file; give --overwrite-inputs to allow that");
    if (!overwrite_ && !input)
        return Fail("its output " + path + " exists already; give --overwrite to replace it");
    return {};
}

void OutputGuard::Committed(const std::string& path) {
    written_.Add(path);
}

}  // namespace quorvane
