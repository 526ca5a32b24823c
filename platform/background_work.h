#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>

namespace quorvane {

// Work for the window done on a thread of its own, one piece at a time in the order
// given, each followed by what comes after it on the window's thread. The pointer shows
// the application busy while any piece is pending. On destruction a running piece is
// waited for and what would follow the pieces is dropped.
class BackgroundWork : public QObject {
public:
    BackgroundWork();
    ~BackgroundWork() override;

    void Run(std::function<void()> work, std::function<void()> done);

private:
    void Finished(const std::function<void()>& done);

    QThreadPool thread_;
    int pending_ = 0;
};

}  // namespace quorvane
