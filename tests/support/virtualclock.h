// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"

#include <cstdint>
#include <functional>
#include <map>

// A clock that moves only when the test advances it. Due ticks fire in order of
// their time (then of their start), each as its own event; the time of day runs
// from a start value with the clock.
class VirtualClock : public TimerService {
public:
    int start(unsigned periodMs, std::function<void()> tick) override;
    void stop(int id) override;

    // Moves the clock on by ms, firing every tick that falls due on the way.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }

    // The n-th start from now on (1: the next one) is refused, as when the window
    // system has no timer left.
    void refuseStart(int n) { refuseIn_ = n; }
    int running() const { return static_cast<int>(timers_.size()); }
    // When the timer with this period that runs next is due (-1 if none).
    std::int64_t nextDue(unsigned periodMs) const;
    std::int64_t ticksFired() const { return fired_; }

    static constexpr std::int64_t kDayMs = 24 * 3600000LL;

    // Sets the time of day so that the clock reads t at virtual time at (now when
    // not given).
    void setTimeOfDay(int hours, int minutes, int seconds, int hundredths);
    void setTimeOfDay(TimeOfDay t, std::int64_t at);
    TimeOfDay timeOfDay() const;

private:
    struct Entry {
        unsigned period;
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> tick;
    };
    std::map<int, Entry> timers_;
    std::int64_t now_ = 0;
    std::int64_t dayStartMs_ = 10 * 3600000LL; // 10:00:00.00
    std::int64_t fired_ = 0;
    int nextId_ = 1;
    std::uint64_t order_ = 0;
    int refuseIn_ = 0;
};
