// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Scheduler: tick subscribers, timers, tweens and delayed calls of one Runtime.
// Tick subscribers, tweens and delayed calls run in the frame tick (in that order);
// timers run as the clock advances, also while the frame rate is 0.
// Everything returns a Subscription; Scope keeps those and cancels them when it ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/time/Clock.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"

namespace pv {

class Scheduler {
public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();

    Clock& clock() { return clock_; }

    Subscription onTick(std::function<void()> fn);
    // A call after `seconds` of clock time, made at the first tick at or after it is due.
    Subscription delay(double seconds, std::function<void()> fn);
    // Tween of a target; a new tween of a property replaces the running tween of
    // that property on that target (its other properties go on). The target is held weakly:
    // a tween of a destroyed object ends silently.
    Subscription tween(const std::shared_ptr<TweenTarget>& target, TweenSpec params);
    // Ends every tween of the target, without completion calls.
    void killTweensOf(const TweenTarget* target);
    bool isTweening(const TweenTarget* target) const;
    std::size_t tickSubscriberCount() const;
    std::size_t tweenCount() const;
    std::size_t delayCount() const;
    // Creates a timer (not started).
    std::shared_ptr<Timer> createTimer(double periodMs, int repeatCount);

    // Runtime side.
    void runTickSubscribers();
    void runTweensAndDelays();
    // Fires every timer due up to the clock's now, in time order.
    void runTimers();

    // Timer side.
    void timerStarted(Timer* t);
    void timerStopped(Timer* t);

private:
    struct Impl;
    Clock& clock_;
    // Shared so that Subscriptions can hold it weakly: cancelling after the scheduler is
    // gone is harmless.
    std::shared_ptr<Impl> impl_;
};

}  // namespace pv
