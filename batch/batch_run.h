#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/input_discovery.h"
#include "result/result.h"

namespace quorvane {

struct BatchSummary {
    size_t total = 0;      // files planned, failed ones included
    size_t written = 0;
    std::vector<FileFailure> failures;
    std::string fatal;     // set when nothing could be done (e.g. the watermark does not load)
    bool cancelled = false;
    double seconds = 0;
};

// What a run tells as it goes. Calls come one at a time, from any worker thread.
class BatchReporter {
public:
    virtual ~BatchReporter() = default;
    virtual void Started(size_t total) = 0;
    // `outcome` succeeds for a written output.
    virtual void FileDone(const std::string& input, const std::string& output, const Status& outcome) = 0;
    virtual void Finished(const BatchSummary& summary) = 0;
};

// Runs the batch: discovers the inputs, plans the outputs, and works on the files with
// `options.jobs` workers (default: one per hardware thread), one file per worker at a
// time. A failed file is reported with its reason and the others go on. When `cancel`
// becomes true the workers take no further file; the files under way are finished, so
// no partial output is left behind.
BatchSummary RunBatch(const BatchOptions& options, BatchReporter& reporter,
                      const std::atomic<bool>* cancel = nullptr);

// 0 when every file was written; 1 when anything failed, was refused or was cancelled.
int ExitStatus(const BatchSummary& summary);

}  // namespace quorvane
