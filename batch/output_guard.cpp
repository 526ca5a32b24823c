/*
 * Decides before each commit whether an output path may be replaced, and records each committed
 * path so a later input cannot write over it. Paths are compared through KnownFiles rather than by
 * spelling.
 */
#include "batch/output_guard.h"

#include <sys/stat.h>

#include "batch/run_reasons.h"

namespace quorvane {

OutputGuard::OutputGuard(bool overwrite, bool overwriteInputs, std::span<const std::string> inputs)
    : overwrite_(overwrite), overwriteInputs_(overwriteInputs) {
    for (const std::string& input : inputs) inputs_.Add(input);
}

Status OutputGuard::MayCommit(const std::string& path) {
    struct stat status {};
    // Any lstat failure, such as no file at the path, allows the commit. Because lstat does not
    // follow links, a symbolic link is judged as itself and refused as not regular.
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) return Fail(EnglishText(RunReason::OutputNotRegular, {path}));
    // This check comes before the overwrite flags, so no flag lets two inputs share one output.
    if (std::optional<std::string> other = written_.Find(path))
        return Fail(EnglishText(RunReason::OutputWrittenForOther, {path, *other}));
    const bool input = inputs_.Contains(path);
    if (input && !overwriteInputs_)
        return Fail(EnglishText(RunReason::ReplacesInput, {path}));
    // An input path passes here whenever overwriteInputs is set, even without overwrite.
    if (!overwrite_ && !input)
        return Fail(EnglishText(RunReason::OutputExists, {path}));
    return {};
}

void OutputGuard::Committed(const std::string& path) {
    written_.Add(path);
}

}  // namespace quorvane
