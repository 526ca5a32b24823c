#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "picture/picture.h"

namespace quorvane {

// A folder run on a thread of its own (RunBatch keeps every core busy by itself), telling
// the window's thread what happens through posted calls, so that neither the workers nor
// the window ever wait for the other.
class FolderRun {
public:
    struct Events {
        std::function<void(size_t total)> started;
        std::function<void(const FileOutcome& outcome)> fileDone;
        // Once the run's thread has ended.
        std::function<void(const BatchSummary& summary)> finished;
    };

    FolderRun(BatchOptions options, SharedPicture watermark, Events events);
    // Cancels a run still going and waits for its files under way: only the program's
    // end destroys a run before it has finished.
    ~FolderRun();
    FolderRun(const FolderRun&) = delete;
    FolderRun& operator=(const FolderRun&) = delete;

    // The workers take no further file; the ones under way are written whole.
    void Cancel() { cancel_.store(true); }
    bool Finished() const { return finished_; }

private:
    class PostingReporter;

    Events events_;
    std::atomic<bool> cancel_{false};
    // The window's side of the posts: calls posted to it are dropped once it is gone.
    QObject receiver_;
    std::unique_ptr<PostingReporter> reporter_;
    BatchSummary summary_;
    std::unique_ptr<QThread> thread_;
    bool finished_ = false;
};

}  // namespace quorvane
