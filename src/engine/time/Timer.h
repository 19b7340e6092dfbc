// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A timer with a period and a repeat count (0 = forever), running on the clock, not on
// frame ticks: it keeps counting while the frame rate is 0. Listeners: events::TimerTick
// after each period, events::Complete after the last repetition. Create timers through
// Scope::timer so they stop with their screen.
#pragma once

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/time/Clock.h"

namespace pv {

class Scheduler;

class Timer : public EventDispatcher {
public:
    Timer(Scheduler& scheduler, double periodMs, int repeatCount);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();
    // Stops for good: later start() calls do nothing (its scope has ended).
    void retire();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    int repeatCount() const { return repeat_; }
    double periodMs() const { return periodMs_; }

    // Running, and its next period ends by `now`.
    bool isDue(double now) const { return running_ && nextDue_ <= now + ClockSlack; }
    // Called by the Scheduler when the timer is due.
    void fireDue(double now);
    double nextDue() const { return nextDue_; }
    // Called by a Scheduler that is going away: the timer stops and cannot start again.
    void detachScheduler();

private:
    Scheduler* scheduler_;
    double periodMs_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    bool retired_ = false;
    double nextDue_ = 0;
};

}  // namespace pv
