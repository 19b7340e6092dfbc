// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/time/Scope.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"

namespace pv {

Scope::Scope(Runtime* rt) : rt_(rt ? rt : Runtime::currentOrNull()) {}

Scope::~Scope() { end(); }

void Scope::end() {
    if (ended_) return;
    // Set before anything is cancelled, and the lists are moved out, so code run by a cancel can
    // neither add to this scope nor disturb the loops.
    ended_ = true;
    auto subs = std::move(subs_);
    subs_.clear();
    for (auto& s : subs) s.cancel();
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& w : timers)
        if (auto t = w.lock()) t->retire();
}

Subscription Scope::track(Subscription s) {
    if (ended_) {
        s.cancel();
        return {};
    }
    // Drop finished registrations now and then so long-lived scopes stay small.
    if (subs_.size() >= 64 && subs_.size() >= 2 * prunedSize_) {
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Subscription& x) { return !x.active(); }),
                    subs_.end());
        prunedSize_ = subs_.size();
    }
    subs_.push_back(s);
    return s;
}

Subscription Scope::listen(EventDispatcher& target, const std::string& type, Listener fn) {
    if (ended_) return {};
    return track(target.addListener(type, std::move(fn)));
}

Subscription Scope::listenOnce(EventDispatcher& target, const std::string& type, Listener fn) {
    if (ended_) return {};
    return track(target.addListenerOnce(type, std::move(fn)));
}

Subscription Scope::onTick(std::function<void()> fn) {
    if (ended_ || !rt_) return {};
    return track(rt_->scheduler().onTick(std::move(fn)));
}

Subscription Scope::delay(double seconds, std::function<void()> fn) {
    if (ended_ || !rt_) return {};
    return track(rt_->scheduler().delay(seconds, std::move(fn)));
}

Subscription Scope::tween(TweenTarget& target, TweenSpec params) {
    if (ended_ || !rt_) return {};
    // The scheduler holds targets weakly, which needs an object already owned by a shared_ptr.
    auto held = target.sharedTweenTarget();
    if (!held) {
        rt_->trace().line("tween: target \"" + target.tweenTargetName() + "\" is not held by a shared_ptr; ignored");
        return {};
    }
    return track(rt_->scheduler().tween(held, std::move(params)));
}

Subscription Scope::tween(TweenTarget& target, double duration, TweenProps to, Easing easing,
                          std::function<void()> onComplete, double delay) {
    TweenSpec params;
    params.duration = duration;
    params.to = to;
    params.easing = std::move(easing);
    params.onComplete = std::move(onComplete);
    params.delay = delay;
    return tween(target, std::move(params));
}

std::shared_ptr<Timer> Scope::timer(double periodMs, int repeatCount) {
    if (!rt_) return nullptr;
    auto t = rt_->scheduler().createTimer(periodMs, repeatCount);
    // An ended scope still returns a timer, already retired, so callers can use the pointer and
    // start() does nothing.
    if (ended_) {
        t->retire();
        return t;
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& w) { return w.expired(); }),
                  timers_.end());
    timers_.push_back(t);
    return t;
}

}  // namespace pv
