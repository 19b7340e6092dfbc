// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/time/Timer.h"

#include <algorithm>

#include "engine/time/Scheduler.h"

namespace pv {

namespace {
// A period below this would let one clock step fire without end.
constexpr double MinPeriodMs = 1;
}  // namespace

Timer::Timer(Scheduler& scheduler, double periodMs, int repeatCount)
    : scheduler_(&scheduler),
      periodMs_(std::max(MinPeriodMs, periodMs)),
      repeat_(std::max(0, repeatCount)) {}

Timer::~Timer() {
    if (running_ && scheduler_) scheduler_->timerStopped(this);
}

void Timer::start() {
    if (running_ || retired_ || !scheduler_) return;
    running_ = true;
    nextDue_ = scheduler_->clock().now() + periodMs_ / 1000.0;
    scheduler_->timerStarted(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    if (scheduler_) scheduler_->timerStopped(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::retire() {
    stop();
    retired_ = true;
}

void Timer::detachScheduler() {
    running_ = false;
    scheduler_ = nullptr;
}

void Timer::fireDue(double now) {
    if (!isDue(now)) return;
    ++count_;
    // Steps from the old due time, not from now, so late firings do not drift: due at 30 ms but
    // fired at 100, a 30 ms timer is next due at 60.
    nextDue_ += periodMs_ / 1000.0;
    dispatchEvent(events::TimerTick);
    // Checked after the dispatch, since a listener may have stopped or reset the timer.
    if (running_ && repeat_ > 0 && count_ >= repeat_) {
        stop();
        dispatchEvent(events::Complete);
    }
}

}  // namespace pv
