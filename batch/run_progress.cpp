/*
 * Keeps the counts behind each progress estimate: Started resets them, FileDone adds to them, and
 * At turns them into a rate and the time left.
 */
#include "batch/run_progress.h"

#include <algorithm>

namespace quorvane {

void RunProgress::Started(size_t total) {
    total_ = total;
    done_ = 0;
    worked_ = 0;
}

void RunProgress::FileDone(const FileOutcome& outcome) {
    ++done_;
    // Only files that reached a worker have an output planned.
    if (!outcome.output.empty() && outcome.status != FileStatus::NotStarted) ++worked_;
}

ProgressEstimate RunProgress::At(double elapsedSeconds) const {
    ProgressEstimate estimate;
    estimate.done = done_;
    estimate.total = total_;
    if (elapsedSeconds > 0) estimate.filesPerSecond = double(worked_) / elapsedSeconds;
    if (estimate.filesPerSecond > 0) {
        // min keeps left at 0 if more files are done than announced, so the subtraction cannot
        // wrap around.
        const size_t left = total_ - std::min(done_, total_);
        estimate.secondsLeft = double(left) / estimate.filesPerSecond;
    } else if (done_ >= total_) {
        estimate.secondsLeft = 0;
    }
    return estimate;
}

}  // namespace quorvane
