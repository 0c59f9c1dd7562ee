// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "apperror.h"
#include "messages.h"
#include "timerservice.h"

// Keeps at most one timer running in the service, with its id in id_, or 0 for none. Each change
// of settings goes through update, which stops the old timer before starting another.
Timer::Timer(TimerService& service, std::function<void()> onTick)
    : service_(service), onTick_(std::move(onTick)) {}

Timer::~Timer() {
    if (id_) service_.stop(id_);
}

void Timer::init(std::uint16_t ms, bool enabled) {
    interval_ = ms;
    enabled_ = enabled;
    update();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    update();
}

void Timer::setInterval(std::uint16_t ms) {
    if (ms == interval_) return;
    interval_ = ms;
    update();
}

void Timer::update() {
    if (id_) {
        service_.stop(id_);
        // Cleared before the start, so that if start throws, the destructor does not stop the old
        // id again.
        id_ = 0;
    }
    if (enabled_ && interval_ != 0 && onTick_) {
        id_ = service_.start(interval_, onTick_);
        if (!id_) throw OutOfResources(QString::fromUtf8(messages::kNoTimers));
    }
}
