// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Scope: the lifetime of a group of subscriptions. Everything a screen subscribes to (event
// listeners on any dispatcher, the stage and long-lived objects included; tick subscribers;
// timers; tweens; delayed calls) is made through its Scope; when the scope ends, all of it
// is cancelled. Every DisplayObject owns one (DisplayObject::scope()), ended when a
// timeline removes the object and on destruction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"

namespace pv {

class Runtime;

class Scope {
public:
    // rt = nullptr: the current Runtime (Runtime::current()).
    explicit Scope(Runtime* rt = nullptr);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Cancels everything made through this scope. Later subscriptions are refused
    // (they return inactive Subscriptions and never run).
    void end();
    bool ended() const { return ended_; }

    Subscription listen(EventDispatcher& target, const std::string& type, Listener fn);
    Subscription listenOnce(EventDispatcher& target, const std::string& type, Listener fn);
    Subscription onTick(std::function<void()> fn);
    Subscription delay(double seconds, std::function<void()> fn);
    Subscription tween(TweenTarget& target, TweenSpec params);
    // Convenience: tween to properties over a duration with an easing (empty: default).
    Subscription tween(TweenTarget& target, double duration, TweenProps to, Easing easing = {},
                       std::function<void()> onComplete = {}, double delay = 0);
    // A timer that stops for good when the scope ends (nullptr only without any Runtime).
    std::shared_ptr<Timer> timer(double periodMs, int repeatCount);
    // Adopts any other Subscription.
    Subscription track(Subscription s);
    // The runtime this scope subscribes through (nullptr: none existed when it was made).
    Runtime* runtime() const { return rt_; }

private:
    Runtime* rt_;
    bool ended_ = false;
    std::vector<Subscription> subs_;
    std::size_t prunedSize_ = 0;
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace pv
