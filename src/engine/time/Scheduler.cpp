// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/events/EntryList.h"

namespace pv {

namespace {

constexpr int PropCount = static_cast<int>(TweenTarget::TweenProperty::Count);

double readProp(const TweenTarget& o, int p) { return o.tweenValue(TweenTarget::TweenProperty(p)); }

void writeProp(TweenTarget& o, int p, double v) { o.setTweenValue(TweenTarget::TweenProperty(p), v); }

// The order must match the values of TweenTarget::TweenProperty, because readProp and writeProp
// cast the same index to that type.
std::array<std::optional<double>, PropCount> propsOf(const TweenProps& t) {
    return {t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha};
}

}  // namespace

struct Scheduler::Impl {
    struct Call {
        std::uint64_t id;
        double due;  // delayed calls only
        // Shared so that a pass can hold the function while it runs, even if the call grows the
        // list and moves this entry.
        std::shared_ptr<std::function<void()>> fn;
        bool removed = false;
        Subscription sub;
    };
    struct PropRun {
        bool on = false;
        double from = 0, to = 0;
    };
    struct TweenRun {
        std::uint64_t id;
        std::weak_ptr<TweenTarget> target;
        // Identifies the target by address, without locking the weak pointer; it is compared but
        // not dereferenced.
        const TweenTarget* key;
        double created, duration, delay;
        Easing easing;
        std::array<PropRun, PropCount> props;
        bool started = false;
        std::function<void()> onComplete;
        bool removed = false;
        Subscription sub;
    };
    struct Running {
        Timer* timer;
        std::shared_ptr<Timer> keep;  // running timers stay alive, as in classic runtimes
    };

    std::vector<Call> ticks;
    std::vector<Call> delays;
    std::vector<TweenRun> tweens;
    std::vector<std::weak_ptr<Timer>> timers;
    std::vector<Running> running;
    std::uint64_t nextId = 1;
    // Above 0 while a pass walks the list. Cancelling hands this to markRemoved, and eraseMarked
    // runs when the count is back at 0.
    int ticksDepth = 0, delaysDepth = 0, tweensDepth = 0;
};

Scheduler::Scheduler(Clock& clock) : clock_(clock), impl_(std::make_shared<Impl>()) {}

// Timers can outlive the scheduler, so they are detached first and no longer call back into it.
// The running list is then moved out, so timers released with it are destroyed while the member
// list is already empty.
Scheduler::~Scheduler() {
    for (auto& w : impl_->timers)
        if (auto t = w.lock()) t->detachScheduler();
    auto running = std::move(impl_->running);
    impl_->running.clear();
}

Subscription Scheduler::onTick(std::function<void()> fn) {
    if (!fn) return {};
    std::uint64_t id = impl_->nextId++;
    // The entry stores the Subscription, so a strong pointer in its lambda would form a cycle and
    // keep the state alive for good.
    std::weak_ptr<Impl> weak = impl_;
    Subscription sub([weak, id] {
        if (auto im = weak.lock()) markRemoved(im->ticks, id, im->ticksDepth > 0);
    });
    impl_->ticks.push_back({id, 0, std::make_shared<std::function<void()>>(std::move(fn)), false, sub});
    return sub;
}

Subscription Scheduler::delay(double seconds, std::function<void()> fn) {
    if (!fn) return {};
    std::uint64_t id = impl_->nextId++;
    std::weak_ptr<Impl> weak = impl_;
    Subscription sub([weak, id] {
        if (auto im = weak.lock()) markRemoved(im->delays, id, im->delaysDepth > 0);
    });
    // A negative delay counts as 0.
    double due = clock_.now() + std::max(0.0, seconds);
    impl_->delays.push_back({id, due, std::make_shared<std::function<void()>>(std::move(fn)), false, sub});
    return sub;
}

Subscription Scheduler::tween(const std::shared_ptr<TweenTarget>& target, TweenSpec params) {
    if (!target) return {};
    std::uint64_t id = impl_->nextId++;
    std::weak_ptr<Impl> weak = impl_;
    Subscription sub([weak, id] {
        if (auto im = weak.lock()) markRemoved(im->tweens, id, im->tweensDepth > 0);
    });
    Impl::TweenRun run;
    run.id = id;
    run.target = target;
    run.key = target.get();
    run.created = clock_.now();
    run.duration = std::isfinite(params.duration) ? std::max(0.0, params.duration) : 0;
    run.delay = std::isfinite(params.delay) ? std::max(0.0, params.delay) : 0;
    run.easing = params.easing ? params.easing : Easing(ease::power1Out);
    auto to = propsOf(params.to);
    // Unset and non-finite goals leave the property alone. The start value 0 is a placeholder
    // until the tween starts.
    for (int p = 0; p < PropCount; ++p)
        if (to[p] && std::isfinite(*to[p])) run.props[p] = {true, 0, *to[p]};
    run.onComplete = std::move(params.onComplete);
    run.sub = sub;
    impl_->tweens.push_back(std::move(run));
    return sub;
}

// The Subscriptions are copied out first, since cancelling may change the list being searched.
void Scheduler::killTweensOf(const TweenTarget* target) {
    std::vector<Subscription> subs;
    for (auto& t : impl_->tweens)
        if (!t.removed && t.key == target) subs.push_back(t.sub);
    for (auto& s : subs) s.cancel();
}

// Tweens still waiting out their delay count as well.
bool Scheduler::isTweening(const TweenTarget* target) const {
    return std::any_of(impl_->tweens.begin(), impl_->tweens.end(),
                       [&](const Impl::TweenRun& t) { return !t.removed && t.key == target; });
}

std::size_t Scheduler::tickSubscriberCount() const {
    return std::count_if(impl_->ticks.begin(), impl_->ticks.end(), [](auto& c) { return !c.removed; });
}
std::size_t Scheduler::tweenCount() const {
    return std::count_if(impl_->tweens.begin(), impl_->tweens.end(), [](auto& c) { return !c.removed; });
}
std::size_t Scheduler::delayCount() const {
    return std::count_if(impl_->delays.begin(), impl_->delays.end(), [](auto& c) { return !c.removed; });
}

std::shared_ptr<Timer> Scheduler::createTimer(double periodMs, int repeatCount) {
    auto t = std::make_shared<Timer>(*this, periodMs, repeatCount);
    auto& ts = impl_->timers;
    ts.erase(std::remove_if(ts.begin(), ts.end(), [](auto& w) { return w.expired(); }), ts.end());
    ts.push_back(t);
    return t;
}

void Scheduler::runTickSubscribers() {
    std::shared_ptr<Impl> im = impl_;
    ++im->ticksDepth;
    std::size_t n = im->ticks.size();  // subscribers added now start next tick
    for (std::size_t i = 0; i < n && i < im->ticks.size(); ++i) {
        if (im->ticks[i].removed) continue;
        auto fn = im->ticks[i].fn;
        (*fn)();
    }
    if (--im->ticksDepth == 0) eraseMarked(im->ticks);
}

void Scheduler::runTweensAndDelays() {
    std::shared_ptr<Impl> im = impl_;
    double now = clock_.now();

    ++im->tweensDepth;
    std::size_t n = im->tweens.size();
    for (std::size_t i = 0; i < n && i < im->tweens.size(); ++i) {
        if (im->tweens[i].removed) continue;
        auto target = im->tweens[i].target.lock();
        if (!target) {
            Subscription s = im->tweens[i].sub;
            s.cancel();
            continue;
        }
        // Example: created at 2, delay 0.5, duration 1, now 2.75 gives 0.25 elapsed. The default
        // easing turns that into 0.4375, so a property going from 10 to 20 is set to 14.375.
        double elapsed = now - im->tweens[i].created - im->tweens[i].delay;
        if (elapsed < -ClockSlack) continue;
        auto& tw = im->tweens[i];
        if (!tw.started) {
            tw.started = true;
            // A starting tween takes its properties over from the target's running tweens.
            for (std::size_t j = 0; j < im->tweens.size(); ++j) {
                auto& other = im->tweens[j];
                // Waiting tweens are left alone: they do their own takeover when they start.
                if (j == i || other.removed || !other.started || other.key != tw.key) continue;
                bool any = false;
                for (int p = 0; p < PropCount; ++p) {
                    if (tw.props[p].on) other.props[p].on = false;
                    any = any || other.props[p].on;
                }
                // A tween that has lost its last property ends without its completion call. If x
                // and alpha were running and the new tween takes x, alpha goes on.
                if (!any) {
                    other.onComplete = nullptr;
                    Subscription s = other.sub;
                    s.cancel();
                }
            }
            // Read at the start, not at creation, so changes made during the delay do not cause a
            // jump.
            for (int p = 0; p < PropCount; ++p)
                if (tw.props[p].on) tw.props[p].from = readProp(*target, p);
        }
        // Testing for a zero duration first also keeps the division below from dividing by 0.
        bool done = tw.duration <= 0 || elapsed >= tw.duration - ClockSlack;
        double eased = done ? 1 : tw.easing(std::clamp(elapsed / tw.duration, 0.0, 1.0));
        for (int p = 0; p < PropCount; ++p) {
            const auto& pr = tw.props[p];
            if (!pr.on) continue;
            writeProp(*target, p, done ? pr.to : pr.from + (pr.to - pr.from) * eased);
        }
        if (done) {
            // The tween is cancelled before its completion call, so the callback no longer finds
            // it running and can start another on the same target.
            auto finished = std::move(im->tweens[i].onComplete);
            Subscription s = im->tweens[i].sub;
            s.cancel();
            if (finished) finished();
        }
    }
    if (--im->tweensDepth == 0) eraseMarked(im->tweens);

    ++im->delaysDepth;
    // Counted after the tweens have run, so a zero delay added by a completion call still runs in
    // this pass. Due calls run in the order they were added, not by due time.
    n = im->delays.size();
    for (std::size_t i = 0; i < n && i < im->delays.size(); ++i) {
        if (im->delays[i].removed || im->delays[i].due > now + ClockSlack) continue;
        auto fn = im->delays[i].fn;
        Subscription s = im->delays[i].sub;
        // Cancelled before the call so that a nested pass cannot run it again.
        s.cancel();
        (*fn)();
    }
    if (--im->delaysDepth == 0) eraseMarked(im->delays);
}

// Rescans after each firing, because listeners may start or stop timers and a fired timer may be
// due again. With periods of 30 and 50 ms and a step from 0 to 100 ms, the firings come at 30, 50,
// 60, 90 and 100. On a tie the timer earlier in the list goes first.
void Scheduler::runTimers() {
    std::shared_ptr<Impl> im = impl_;
    double now = clock_.now();
    for (;;) {
        std::size_t best = im->running.size();
        for (std::size_t i = 0; i < im->running.size(); ++i) {
            Timer* t = im->running[i].timer;
            if (!t->isDue(now)) continue;
            if (best == im->running.size() || t->nextDue() < im->running[best].timer->nextDue()) best = i;
        }
        if (best == im->running.size()) break;
        Impl::Running r = im->running[best];  // holds the timer while its listeners run
        r.timer->fireDue(now);
    }
}

// Looks up the shared owner so that a running timer stays alive without outside holders. A timer
// not found among those from createTimer is listed without one.
void Scheduler::timerStarted(Timer* t) {
    std::shared_ptr<Timer> keep;
    for (auto& w : impl_->timers) {
        auto sp = w.lock();
        if (sp.get() == t) {
            keep = sp;
            break;
        }
    }
    impl_->running.push_back({t, keep});
}

void Scheduler::timerStopped(Timer* t) {
    auto& rs = impl_->running;
    auto it = std::find_if(rs.begin(), rs.end(), [t](const Impl::Running& r) { return r.timer == t; });
    if (it == rs.end()) return;
    // Moved out before the erase, so if this was the last owner the timer is destroyed only after
    // the list is consistent again.
    Impl::Running dead = std::move(*it);
    rs.erase(it);
}

}  // namespace pv
