#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "batch/batch_run.h"
#include "batch/run_progress.h"

namespace quorvane {

// A name or reason as a line of a terminal or log may show it: control characters (a
// line break in a file name, an escape sequence) are written as \n, \t, \r or \xNN, so
// that a name can neither break a line in two nor move the cursor.
std::string PrintableText(std::string_view text);

// Tells a run's progress on a stream: on a terminal a progress bar with the count and
// the rate, redrawn in place, with failures and notes printed above it; elsewhere (a
// log, a pipe) one plain line per file. Ends with a summary that names every failure
// again and counts the skipped files.
class ProgressReporter : public BatchReporter {
public:
    ProgressReporter(std::FILE* stream, bool terminal) : stream_(stream), terminal_(terminal) {}

    void Started(size_t total) override;
    void FileDone(const FileOutcome& outcome) override;
    void Note(const std::string& text) override;
    void Finished(const BatchSummary& summary) override;

private:
    ProgressEstimate Now() const;
    void DrawBar();

    std::FILE* stream_;
    bool terminal_;
    RunProgress progress_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quorvane
