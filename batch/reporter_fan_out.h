#pragma once

#include <vector>

#include "batch/batch_run.h"

namespace quorvane {

// Tells every one of several reporters, in order: the progress on the terminal and the
// report for another program both follow one run.
class ReporterFanOut : public BatchReporter {
public:
    explicit ReporterFanOut(std::vector<BatchReporter*> reporters) : reporters_(std::move(reporters)) {}

    void Started(size_t total) override {
        for (BatchReporter* reporter : reporters_) reporter->Started(total);
    }
    void FileDone(const FileOutcome& outcome) override {
        for (BatchReporter* reporter : reporters_) reporter->FileDone(outcome);
    }
    void Note(const std::string& text) override {
        for (BatchReporter* reporter : reporters_) reporter->Note(text);
    }
    void Finished(const BatchSummary& summary) override {
        for (BatchReporter* reporter : reporters_) reporter->Finished(summary);
    }

private:
    std::vector<BatchReporter*> reporters_;
};

}  // namespace quorvane
