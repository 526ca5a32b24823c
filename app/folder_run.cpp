#include "folder_run.h"

#include <QMetaObject>

namespace quorvane {

// Posts each report to the receiver on the window's thread; a post only queues an event,
// so a worker never waits for the window.
class FolderRun::PostingReporter : public BatchReporter {
public:
    PostingReporter(QObject& receiver, const Events& events) : receiver_(receiver), events_(events) {}

    void Started(size_t total) override {
        Post([this, total] {
            if (events_.started) events_.started(total);
        });
    }
    void FileDone(const FileOutcome& outcome) override {
        Post([this, outcome] {
            if (events_.fileDone) events_.fileDone(outcome);
        });
    }
    void Note(const std::string&) override {}
    // The summary comes with the thread's end, when RunBatch has returned it.
    void Finished(const BatchSummary&) override {}

private:
    template <typename Call>
    void Post(Call call) {
        QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
    }

    QObject& receiver_;
    const Events& events_;
};

FolderRun::FolderRun(BatchOptions options, SharedPicture watermark, Events events)
    : events_(std::move(events)), reporter_(std::make_unique<PostingReporter>(receiver_, events_)) {
    thread_.reset(QThread::create([this, options = std::move(options), watermark = std::move(watermark)] {
        summary_ = RunBatch(options, *reporter_, &cancel_, watermark);
    }));
    // Heard on the window's thread after the thread has ended, so reading the summary
    // and, later, destroying the run never wait.
    QObject::connect(thread_.get(), &QThread::finished, &receiver_, [this] {
        finished_ = true;
        if (events_.finished) events_.finished(summary_);
    });
    thread_->start();
}

FolderRun::~FolderRun() {
    cancel_.store(true);
    thread_->wait();
}

}  // namespace quorvane
