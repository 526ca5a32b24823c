#pragma once

#include <cstddef>
#include <optional>

#include "batch/batch_run.h"

namespace quorvane {

// Where a run stands, worked out from the files done and the time since it started.
struct ProgressEstimate {
    size_t done = 0;
    size_t total = 0;
    double filesPerSecond = 0;
    // Nothing until a worker has finished a file: before that there is no rate to go by.
    std::optional<double> secondsLeft;
};

// Counts a run's files as the reporter hears of them. Files refused or skipped before
// the workers start are done at once, so they count toward the count but not the rate,
// or they would promise a speed no worker reaches.
class RunProgress {
public:
    void Started(size_t total);
    void FileDone(const FileOutcome& outcome);
    ProgressEstimate At(double elapsedSeconds) const;

private:
    size_t total_ = 0;
    size_t done_ = 0;
    size_t worked_ = 0;
};

}  // namespace quorvane
