// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

class TimerService;

// A window-system timer: a 16-bit period in milliseconds and an enabled flag. It
// ticks while enabled, with a period above 0 and a handler bound. Setting either
// value to what it is does nothing; a real change restarts the countdown.
class Timer {
public:
    Timer(TimerService& service, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    std::uint16_t interval() const { return interval_; }
    // Whether the timer really counts down (a refused start does not).
    bool running() const { return id_ != 0; }

    // Both throw OutOfResources "Pas assez de timers disponibles" when the service
    // has no timer left; the new value stays set and the timer does not tick.
    void setEnabled(bool enabled);
    void setInterval(std::uint16_t ms);

    // Builds the timer with its layout values; a refused start throws as above.
    void init(std::uint16_t ms, bool enabled);

private:
    void update();

    TimerService& service_;
    std::function<void()> onTick_;
    std::uint16_t interval_ = 1000;
    bool enabled_ = false;
    int id_ = 0;
};
