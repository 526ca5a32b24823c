#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "result/result.h"

namespace quorvane {

// `bytes` as a JSON string, quotes included. File names on Linux are bytes, not text:
// bytes that are not UTF-8 become U+FFFD, so that every reader accepts the line.
std::string JsonString(std::string_view bytes);

// A run's outcome for programs that drive it (a job queue, GNU parallel, xargs): one
// JSON object per line and per input, written and flushed as each input is done:
//   {"input":"shop/a.jpg","output":"out/a.jpg","status":"written","reason":"","seconds":0.412,"path":"blocks"}
// status is written, failed, skipped or not-started (a cancel left it); path, for a written output, is blocks when a
// JPEG kept its input's blocks away from the mark, else whole; output is "" when none
// was planned. A name that
// is not UTF-8 also comes as its exact bytes, in input_base64 or output_base64.
class JsonReport : public BatchReporter {
public:
    explicit JsonReport(std::FILE* stream) : stream_(stream) {}

    void Started(size_t) override {}
    void FileDone(const FileOutcome& outcome) override;
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override;

    // Why a line could not be written (a full disk, a closed pipe); "" when every one was.
    // A report with lines missing must not pass for a whole one.
    const std::string& error() const { return error_; }

private:
    void Check(bool written);

    std::FILE* stream_;
    std::string error_;
};

// Opens options.reportPath for writing ("-": standard output), replacing an earlier
// report. Refuses to replace a picture (a slip of the command line must not cost a
// photo) or the --files-from list.
Result<std::FILE*> OpenReport(const BatchOptions& options);

}  // namespace quorvane
