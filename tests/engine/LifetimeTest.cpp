// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Nothing outlives its screen: what a removed screen subscribed to never acts.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "engine/time/Scope.h"

using namespace pv;
using namespace pv::fixture;

namespace {

// A screen that arms everything a game arms: a delayed call, a tween of a child, a timer
// and a listener on the stage, each touching the screen's own members when it acts.
class ArmedScreen : public Clip {
public:
    explicit ArmedScreen(const ClipInit& init) : Clip(init) {
        auto& s = scope();
        s.delay(0.5, [this] { acted("delay"); });
        TweenProps to;
        to.x = 500;
        s.tween(*child("part"), 2.0, to, {}, [this] { acted("tween"); });
        timer_ = s.timer(100, 0);
        s.listen(*timer_, events::TimerTick, [this](Event&) { acted("timer"); });
        timer_->start();
        s.listen(*runtime()->stagePtr(), events::PointerDown, [this](Event&) { acted("stage"); });
        s.onTick([this] { acted("tick"); });
    }
    static inline std::vector<std::string> log;
    std::vector<std::string> mine;  // written by the handlers: a use after free shows here

private:
    void acted(const std::string& what) {
        mine.push_back(what);
        log.push_back(what);
    }
    std::shared_ptr<Timer> timer_;
};

TEST(Lifetime, ARemovedScreensSubscriptionsNeverAct) {
    Runtime rt;
    rt.classes().add<ArmedScreen>("ArmedScreen");
    square(rt, "Part");
    symbol(rt, "ArmedScreen", {layer({key(1, 1, {inst("Part", "part")})})}, "ArmedScreen");
    symbol(rt, "Root", {layer({key(1, 1, {inst("ArmedScreen", "game")}), key(2, 1)})});
    auto root = rt.startDocument("Root");
    root->stop();
    auto part = std::dynamic_pointer_cast<Container>(root->child("game"))->child("part");
    step(rt);
    ArmedScreen::log.clear();

    root->gotoAndStop(2);  // the screen is removed and, held by no one, destroyed
    EXPECT_EQ(root->child("game"), nullptr);
    rt.stage().queuePointer(PointerAction::Down, 5, 5);
    double xBefore = part->x();
    step(rt, 90);
    rt.advanceTime(5);
    EXPECT_TRUE(ArmedScreen::log.empty());
    EXPECT_EQ(part->x(), xBefore);  // the part is still held here: its tween ended too
    EXPECT_EQ(rt.scheduler().tickSubscriberCount(), 0u);
    EXPECT_EQ(rt.scheduler().tweenCount(), 0u);
    EXPECT_EQ(rt.scheduler().delayCount(), 0u);
    EXPECT_FALSE(rt.stage().hasListener(events::PointerDown));
}

TEST(Lifetime, HidingOrReorderingEndsNothing) {
    Runtime rt;
    rt.classes().add<ArmedScreen>("ArmedScreen");
    square(rt, "Part");
    symbol(rt, "ArmedScreen", {layer({key(1, 1, {inst("Part", "part")})})}, "ArmedScreen");
    symbol(rt, "Root", {layer({key(1, 1, {inst("ArmedScreen", "game")})})});
    auto root = rt.startDocument("Root");
    auto game = root->childAs<ArmedScreen>("game");
    game->setVisible(false);
    root->setChildIndex(game.get(), 0);
    rt.stage().queuePointer(PointerAction::Down, 5, 5);
    step(rt, 20);
    auto has = [&](const char* w) { return std::count(game->mine.begin(), game->mine.end(), w) > 0; };
    EXPECT_TRUE(has("delay"));
    EXPECT_TRUE(has("timer"));
    EXPECT_TRUE(has("stage"));
    EXPECT_TRUE(has("tick"));
}

TEST(Lifetime, ScopeEndCancelsAndRefusesLaterSubscriptions) {
    Runtime rt;
    Scope scope(&rt);
    int n = 0;
    auto t = scope.timer(10, 0);
    scope.listen(rt.stage(), "show", [&](Event&) { ++n; });
    scope.end();
    t->start();
    EXPECT_FALSE(t->running());
    EXPECT_FALSE(scope.onTick([&] { ++n; }).active());
    EXPECT_FALSE(scope.listen(rt.stage(), "show", [&](Event&) { ++n; }).active());
    rt.stage().dispatchEvent("show");
    step(rt, 3);
    EXPECT_EQ(n, 0);
}

TEST(Lifetime, ObjectsAndTimersMayOutliveTheirRuntime) {
    std::shared_ptr<Timer> t;
    DisplayObjectPtr kept;
    {
        Runtime rt;
        square(rt, "Sq");
        kept = rt.instantiate("Sq");
        t = kept->scope().timer(10, 0);
        t->start();
    }
    t->start();
    t->stop();
    kept->scope().end();
    SUCCEED();
}

}  // namespace

namespace {

TEST(Lifetime, AClipsScopeUsesTheClipsOwnRuntime) {
    Runtime first;
    square(first, "Sq");
    auto clip = first.instantiate("Sq");
    Runtime second;  // now the current one
    int n = 0;
    clip->scope().onTick([&] { ++n; });
    second.tick();
    EXPECT_EQ(n, 0);
    first.tick();
    EXPECT_EQ(n, 1);
}

}  // namespace
