#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/input_discovery.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

struct BatchSummary {
    size_t total = 0;      // files planned, failed and skipped ones included
    size_t written = 0;
    size_t skipped = 0;    // outputs of an earlier run found among the inputs
    std::vector<FileFailure> failures;
    std::string fatal;     // set when nothing could be done (e.g. the watermark does not load)
    bool badOptions = false;  // fatal because the options cannot work with this watermark
    bool cancelled = false;
    double seconds = 0;
};

// NotStarted: a cancel left the file before a worker took it.
enum class FileStatus { Written, Failed, Skipped, NotStarted };

// What became of one input.
struct FileOutcome {
    std::string input;
    std::string output;    // "" when no output was planned for it
    FileStatus status = FileStatus::Written;
    std::string reason;    // why it failed or was skipped
    double seconds = 0;    // spent on it by a worker; 0 for files refused or skipped before the run
    std::string path{};    // how a written output was made (WritePathName); "" for the others
};

// What a run tells as it goes. Calls come one at a time, from any worker thread.
class BatchReporter {
public:
    virtual ~BatchReporter() = default;
    virtual void Started(size_t total) = 0;
    virtual void FileDone(const FileOutcome& outcome) = 0;
    // Something done besides the files, such as clearing what an interrupted run left,
    // or a detail the user asked for (--verbose).
    virtual void Note(const std::string& text) = 0;
    virtual void Finished(const BatchSummary& summary) = 0;
};

// Runs the batch: discovers the inputs, plans the outputs, and works on the files with
// `options.jobs` workers (default: one per hardware thread), one file per worker at a
// time. A failed file is reported with its reason and the others go on. When `cancel`
// becomes true the workers take no further file; the files under way are finished, so
// no partial output is left behind. A given `watermark` (the window's, which may be one
// no file holds, or a drawn text mark) is laid as it is, already turned, instead of the
// one `options.watermark` names, which is turned by `options.angle` (TurnMark).
// Every input named gets its outcome, once per naming: a run that cannot start reports
// each named input failed with the reason, and a cancelled one each file it left as
// not started.
BatchSummary RunBatch(const BatchOptions& options, BatchReporter& reporter,
                      const std::atomic<bool>* cancel = nullptr, SharedPicture watermark = {});

// 0 when every file was written or skipped; 1 when anything failed, was refused or was
// cancelled; 2, as for bad arguments, when nothing could be written at all: the options
// cannot work with the watermark, or the run could not start (a watermark that cannot
// be read, an output folder that cannot be made, a list that cannot be read).
int ExitStatus(const BatchSummary& summary);

}  // namespace quorvane
