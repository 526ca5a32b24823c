#pragma once

#include <chrono>
#include <cstdio>

#include "batch/batch_run.h"
#include "batch/run_progress.h"

namespace quorvane {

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
