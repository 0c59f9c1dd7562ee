// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualclock.h"

// Keeps repeating timers in a map and fires them by moving a virtual now, without real waiting.
// Starting one books its first tick a full period ahead; advancing jumps from due tick to due tick
// and then on to the target. The time of day is an offset added to the same now, so both move
// together. A refused start returns 0, which no timer can have as its id.
int VirtualClock::start(unsigned periodMs, std::function<void()> tick) {
    if (refuseIn_ > 0 && --refuseIn_ == 0) return 0;
    const int id = nextId_++;
    timers_[id] = Entry{periodMs, now_ + periodMs, order_++, std::move(tick)};
    return id;
}

void VirtualClock::stop(int id) {
    timers_.erase(id);
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due > target) continue;
            if (best == timers_.end() || it->second.due < best->second.due ||
                (it->second.due == best->second.due && it->second.order < best->second.order))
                best = it;
        }
        if (best == timers_.end()) break;
        now_ = best->second.due;
        best->second.due += best->second.period;
        // A fresh number puts a fired timer behind its equals: with periods 50 and 100 started in
        // that order, the 100 one fires first at 100.
        best->second.order = order_++;
        // The tick may stop or restart any timer, its own included.
        const auto tick = best->second.tick;
        ++fired_;
        tick();
    }
    now_ = target;
}

std::int64_t VirtualClock::nextDue(unsigned periodMs) const {
    std::int64_t due = -1;
    for (const auto& [id, e] : timers_)
        if (e.period == periodMs && (due < 0 || e.due < due)) due = e.due;
    return due;
}

void VirtualClock::setTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
    setTimeOfDay({hours, minutes, seconds, hundredths}, now_);
}

void VirtualClock::setTimeOfDay(TimeOfDay t, std::int64_t at) {
    dayStartMs_ = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10 - at;
}

TimeOfDay VirtualClock::timeOfDay() const {
    // The sum can be negative: midnight set for 5000 gives -3000 at 2000, which wraps to 23:59:57.
    const std::int64_t t = ((dayStartMs_ + now_) % kDayMs + kDayMs) % kDayMs;
    return {static_cast<int>(t / 3600000), static_cast<int>(t / 60000 % 60),
            static_cast<int>(t / 1000 % 60), static_cast<int>(t / 10 % 100)};
}
