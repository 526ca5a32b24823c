#include "background_work.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>

namespace quorvane {

BackgroundWork::BackgroundWork() {
    // One thread: the pieces finish in the order they were given.
    thread_.setMaxThreadCount(1);
}

BackgroundWork::~BackgroundWork() {
    thread_.waitForDone();
    if (pending_ > 0) QApplication::restoreOverrideCursor();
}

void BackgroundWork::Run(std::function<void()> work, std::function<void()> done) {
    // The busy pointer, not the waiting one: the window still takes input meanwhile.
    if (pending_++ == 0) QApplication::setOverrideCursor(Qt::BusyCursor);
    thread_.start([this, work = std::move(work), done = std::move(done)] {
        work();
        // Posted to this object: dropped with it when it is gone before the post arrives.
        QMetaObject::invokeMethod(this, [this, done] { Finished(done); }, Qt::QueuedConnection);
    });
}

void BackgroundWork::Finished(const std::function<void()>& done) {
    done();
    if (--pending_ == 0) QApplication::restoreOverrideCursor();
}

}  // namespace quorvane
