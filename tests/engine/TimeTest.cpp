// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "ArtFixture.h"
#include "engine/display/Shape.h"
#include "engine/time/Scope.h"

using namespace pv;
using namespace pv::fixture;

namespace {

TEST(Easing, ClosedForms) {
    const double s = 1.70158;
    struct Case {
        const char* name;
        double (*closed)(double);
    };
    // The lambdas below become plain function pointers and so can't capture anything; a static can
    // be read without a capture.
    static const double S = s;
    const Case cases[] = {
        {"linear", [](double t) { return t; }},
        {"power1-out", [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"power2-out", [](double t) { return 1 - std::pow(1 - t, 3); }},
        {"back-in", [](double t) { return t * t * ((S + 1) * t - S); }},
        {"back-out", [](double t) { return (t - 1) * (t - 1) * ((S + 1) * (t - 1) + S) + 1; }},
    };
    for (const auto& c : cases) {
        Easing e = ease::byName(c.name);
        // An unknown name gives an empty Easing, as "bounce" shows below, and calling an empty one
        // must be avoided.
        ASSERT_TRUE(e) << c.name;
        EXPECT_NEAR(e(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(e(1), 1, 1e-12) << c.name;
        for (double t : {0.1, 0.25, 0.5, 0.8}) EXPECT_NEAR(e(t), c.closed(t), 1e-12) << c.name << " at " << t;
    }
    // By the closed forms backOut(0.7) is about 1.08 and backIn(0.2) about -0.046, so both leave
    // the range 0 to 1.
    EXPECT_GT(ease::backOut(0.7), 1.0);  // overshoots, then settles
    EXPECT_LT(ease::backIn(0.2), 0.0);
    EXPECT_FALSE(ease::byName("bounce"));
}

// A tween sampled at every tick follows its easing's closed form; no easing means power1-out.
TEST(Tween, SampledValuesFollowTheEasing) {
    struct Case {
        const char* easing;
        double (*closed)(double);
    };
    const Case cases[] = {
        {"", [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"linear", [](double t) { return t; }},
        {"power2-out", [](double t) { return 1 - std::pow(1 - t, 3); }},
        {"back-out", [](double t) {
             const double s = 1.70158;
             return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
         }},
    };
    for (const auto& c : cases) {
        Runtime rt;
        auto obj = std::make_shared<Shape>();
        obj->setX(100);
        Scope scope(&rt);
        bool done = false;
        TweenProps to;
        to.x = 400;
        // The empty name yields an empty easing, which makes the tween use its default curve.
        scope.tween(*obj, 1.0, to, ease::byName(c.easing), [&] { done = true; });
        // The first pass ticks without moving the clock, so it checks the start value 100. Half
        // way, at k = 15, power1-out gives 0.75 and x is 325.
        for (int k = 0; k <= 30; ++k) {
            if (k > 0) rt.advanceTime(1.0 / 30.0);
            rt.tick();
            EXPECT_NEAR(obj->x(), 100 + 300 * c.closed(k / 30.0), 1e-9) << c.easing << " tick " << k;
            // Completion must come in the same tick as the end value. Thirty additions of 1/30
            // need not sum to exactly 1, yet the call may not slip to a later tick.
            EXPECT_EQ(done, k == 30) << c.easing << " tick " << k;
        }
    }
}

TEST(Tween, DelayHoldsTheStartValueUntilDue) {
    Runtime rt;
    auto obj = std::make_shared<Shape>();
    Scope scope(&rt);
    TweenProps to;
    to.alpha = 0;
    // The last argument is the delay in seconds, so the fade runs from second 1 to second 2: alpha
    // is still 1 after 30 steps and 0.5 after 45.
    scope.tween(*obj, 1.0, to, ease::linear, {}, 1.0);
    step(rt, 30);
    EXPECT_DOUBLE_EQ(obj->alpha(), 1);
    step(rt, 15);
    EXPECT_NEAR(obj->alpha(), 0.5, 1e-9);
    step(rt, 15);
    EXPECT_NEAR(obj->alpha(), 0, 1e-9);
    // One further step lets the finished tween be gone from the scheduler, whatever rounding did
    // at the end.
    step(rt);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
    EXPECT_FALSE(rt.scheduler().isTweening(obj.get()));
}

TEST(Tween, NewTweenOfAPropertyReplacesOnlyThatProperty) {
    Runtime rt;
    auto obj = std::make_shared<Shape>();
    Scope scope(&rt);
    int firstDone = 0;
    TweenProps a;
    a.x = 300;
    a.y = 300;
    scope.tween(*obj, 1.0, a, ease::linear, [&] { ++firstDone; });
    step(rt, 15);  // half way: x = y = 150
    TweenProps b;
    b.x = 0;
    // Fifteen ticks long, so it ends together with what is left of the first tween. That one still
    // has y to move, and therefore still reports completion.
    scope.tween(*obj, 0.5, b, ease::linear);
    step(rt, 15);
    EXPECT_NEAR(obj->x(), 0, 1e-9);    // the new tween's x
    EXPECT_NEAR(obj->y(), 300, 1e-9);  // the first tween's y went on
    EXPECT_EQ(firstDone, 1);

    // A tween whose every property is taken over ends without its completion call.
    TweenProps c;
    c.alpha = 0;
    int cDone = 0;
    scope.tween(*obj, 1.0, c, ease::linear, [&] { ++cDone; });
    step(rt, 3);
    // Alpha is the only property of the earlier tween, so taking it over leaves that tween nothing
    // to do.
    scope.tween(*obj, 1.0, c, ease::linear);
    step(rt, 40);
    EXPECT_EQ(cDone, 0);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
}

TEST(Tween, KillTweensOfEndsThemWithoutCompletion) {
    Runtime rt;
    auto obj = std::make_shared<Shape>();
    Scope scope(&rt);
    bool done = false;
    TweenProps to;
    to.rotation = 90;
    scope.tween(*obj, 1.0, to, {}, [&] { done = true; });
    step(rt, 3);
    EXPECT_TRUE(rt.scheduler().isTweening(obj.get()));
    // Read after three steps, part of the way to 90: killing a tween freezes the value and neither
    // finishes nor undoes it.
    double r = obj->rotation();
    rt.scheduler().killTweensOf(obj.get());
    step(rt, 40);
    EXPECT_FALSE(done);
    EXPECT_EQ(obj->rotation(), r);
}

TEST(Timer, CompletesOnTheClockWhileNoTicksArrive) {
    Runtime rt;
    rt.stage().setFrameRate(0);
    Scope scope(&rt);
    // The period is in milliseconds and the second argument is the number of ticks, while
    // advanceTime takes seconds. Each step of 1.0 is thus one period, and the 59th also completes
    // and stops the timer.
    auto quit = scope.timer(1000, 59);
    int ticks = 0;
    bool completed = false;
    scope.listen(*quit, events::TimerTick, [&](Event&) { ++ticks; });
    scope.listen(*quit, events::Complete, [&](Event&) { completed = true; });
    quit->start();
    for (int s = 0; s < 58; ++s) rt.advanceTime(1.0);
    EXPECT_EQ(ticks, 58);
    EXPECT_FALSE(completed);
    rt.advanceTime(1.0);
    EXPECT_EQ(ticks, 59);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(quit->running());
    EXPECT_EQ(rt.ticks(), 0u);
}

TEST(Timer, StopResetAndOneLargeClockStep) {
    Runtime rt;
    Scope scope(&rt);
    // With a count of 0 the timer goes on ticking and doesn't complete at once.
    auto t = scope.timer(100, 0);
    int n = 0;
    scope.listen(*t, events::TimerTick, [&](Event&) { ++n; });
    t->start();
    // Periods fall due at 0.1, 0.2 and 0.3, which gives three ticks from a single call.
    rt.advanceTime(0.35);  // one step fires every period due, in order
    EXPECT_EQ(n, 3);
    EXPECT_EQ(t->currentCount(), 3);
    t->stop();
    rt.advanceTime(1);
    EXPECT_EQ(n, 3);
    // reset clears the timer's own count; n belongs to the test and goes on from 3 to 4.
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    t->start();
    rt.advanceTime(0.1);
    EXPECT_EQ(n, 4);
}

TEST(DelayedCall, RunsAtTheFirstTickAtOrAfterItIsDue) {
    Runtime rt;
    Scope scope(&rt);
    int at = -1;
    scope.delay(1.0, [&] { at = static_cast<int>(rt.ticks()); });
    step(rt, 29);
    EXPECT_EQ(at, -1);
    step(rt);
    EXPECT_EQ(at, 29);  // the 30th tick (counted from 0), exactly one second in
}

// Equal seeds give equal sequences. The upper end is excluded, so 1 + int(next() * n) stays within
// 1 to n.
TEST(Random, SeededAndInRange) {
    Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

}  // namespace
