#pragma once

#include <span>
#include <string>

#include "storage/atomic_file_writer.h"
#include "storage/file_identity.h"

namespace quorvane {

// The files a command-line run must leave alone, judged by what the file system says is
// the same file and not by spelling, so that a disk that does not tell case apart (an SD
// card, a USB stick) cannot let an output fall on a photo: the inputs and the watermark
// (unless `overwriteInputs`), every file that was there before the run (unless
// `overwrite`), and always an output this run wrote for another input and anything that
// is not a regular file (a device, a pipe, a folder), which a rename would destroy.
class OutputGuard final : public CommitGuard {
public:
    OutputGuard(bool overwrite, bool overwriteInputs, std::span<const std::string> inputs);

    Status MayCommit(const std::string& path) override;
    bool ReplacesExisting() const override { return overwrite_ || overwriteInputs_; }
    void Committed(const std::string& path) override;

private:
    KnownFiles inputs_;
    KnownFiles written_;  // the outputs of this run
    bool overwrite_;
    bool overwriteInputs_;
};

}  // namespace quorvane
