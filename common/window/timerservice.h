// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Where timers tick: the Qt event loop in the programs, a virtual clock in tests.
class TimerService {
public:
    virtual ~TimerService() = default;

    // Starts a timer that calls tick once per period (milliseconds, above 0) until
    // stopped. Returns its id, or 0 when no timer is left.
    virtual int start(unsigned periodMs, std::function<void()> tick) = 0;
    virtual void stop(int id) = 0;
};
