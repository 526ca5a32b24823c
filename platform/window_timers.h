#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>

namespace quorvane {

// Timers known by the caller's own ids. Starting an id that runs replaces its tick and
// restarts its period; a tick may stop its own timer.
class WindowTimers : public QObject {
public:
    explicit WindowTimers(QObject* parent) : QObject(parent) {}

    void Start(uint32_t id, uint32_t periodMs, std::function<void()> tick);
    void Stop(uint32_t id);
    bool IsRunning(uint32_t id) const { return timers_.contains(id); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Timer {
        int qtTimerId;
        std::function<void()> tick;
    };
    std::map<uint32_t, Timer> timers_;
};

}  // namespace quorvane
