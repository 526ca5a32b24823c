/*
 * Runs timers under the caller's ids on Qt's precise timers, keeping each id's Qt timer id and
 * tick in one map. Each Qt timer event is matched back to its entry by scanning the map.
 */
#include "window_timers.h"

#include <QTimerEvent>

namespace quorvane {

void WindowTimers::Start(uint32_t id, uint32_t periodMs, std::function<void()> tick) {
    // Stopping first kills the old Qt timer, so one id never has two Qt timers running.
    Stop(id);
    timers_[id] = Timer{startTimer(static_cast<int>(periodMs), Qt::PreciseTimer), std::move(tick)};
}

void WindowTimers::Stop(uint32_t id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    killTimer(it->second.qtTimerId);
    timers_.erase(it);
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    for (const auto& [id, timer] : timers_) {
        // An event from a timer that has already been stopped matches no entry and is ignored.
        if (timer.qtTimerId != event->timerId()) continue;
        // A copy, because the tick may stop or restart this very timer.
        const std::function<void()> tick = timer.tick;
        tick();
        return;
    }
}

}  // namespace quorvane
