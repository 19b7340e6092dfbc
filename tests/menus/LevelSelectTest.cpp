// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hub: its strip's sweep, drag, inertia and springs, the move rule for clicks, re-entry,
// locked levels and the rewarded advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "kit/Data.h"
#include "kit/TapSlop.h"
#include "menus/LevelSelect.h"
#include "menus/MenuFixture.h"

namespace pv::test {
namespace {

// The root frame labelled "LS". Level n sits n frames further on, so level 3 is expected at frame
// 9.
constexpr int HubFrame = 6;

struct Hub : MenuWorld {
    explicit Hub(MenuOptions o = {}) : MenuWorld(std::move(o)) { toHub(); }
    std::shared_ptr<LevelSelect> hub() { return findAs<LevelSelect>("levelSelect"); }
    DisplayObjectPtr strip() { return find("levelSelect/buttons_mc"); }
    double x() { return strip()->x(); }
    // The strip's limits, as the hub derives them from its art.
    const StripLimits& limits() { return hub()->scroller().limits(); }
    double dragLeft() { return limits().dragBounds.x; }
    double lowerSnap() { return limits().lowerSnapToLimit; }
    // Leaves the hub for a level's frame and comes back: a fresh hub.
    void reenter() {
        root().gotoAndStop(HubFrame + 1);
        root().gotoAndStop("LS");
        frame();
    }
    // Presses on the strip's shelf, below the buttons, so that a release is no button click.
    static constexpr double ShelfY = 490;  // on the shelf, beyond the cards' margin
    void pressStrip(double px = 640) { down(px, ShelfY); }
};

TEST(LevelSelect, EveryLevelIsPlayableWithTheDefaultTableAndTheAvatarWearsTheOutfit) {
    Hub w;
    ASSERT_TRUE(w.hub());
    EXPECT_DOUBLE_EQ(w.strip()->y(), 105);
    for (int n = 1; n <= LevelSelect::Levels; ++n) {
        EXPECT_TRUE(w.find("levelSelect/buttons_mc/play_" + std::to_string(n))->visible()) << n;
        EXPECT_FALSE(w.find("levelSelect/buttons_mc/unlockAnim_" + std::to_string(n))->visible()) << n;
    }
    EXPECT_TRUE(w.find("levelSelect/girl/holder_6")->visible());
    EXPECT_FALSE(w.find("levelSelect/girl/holder_4")->visible());
}

// However many cards the catalogue gives the strip, the springs let each of them rest wholly
// on the stage somewhere between its two spring limits, and a fling stops where the strip's
// end meets the stage's edge.
TEST(LevelSelect, EveryCardCanRestWhollyOnTheStage) {
    Hub w;
    const double width = w.strip()->getBounds(w.strip().get()).width;
    EXPECT_DOUBLE_EQ(w.dragLeft() + width, Stage::Width);
    auto strip = std::dynamic_pointer_cast<Container>(w.strip());
    ASSERT_TRUE(strip);
    std::vector<std::string> cards = {"goPromo", "easter"};
    for (int n = 1; n <= LevelSelect::Levels; ++n) cards.push_back("play_" + std::to_string(n));
    for (const std::string& name : cards) {
        auto card = strip->child(name);
        ASSERT_TRUE(card) << name;
        Rect b = card->getBounds(strip.get());
        // The strip positions at which the card lies wholly on the stage.
        const double from = std::max(w.lowerSnap(), -b.x), to = std::min(w.limits().upperSnapToLimit,
                                                                            Stage::Width - (b.x + b.width));
        EXPECT_LE(from, to) << name;
    }
}

TEST(LevelSelect, AutoScrollSweepsBetweenItsTurningPointsAndStopsAtThePress) {
    Hub w;
    EXPECT_DOUBLE_EQ(w.x(), -150 - 3);  // placed at -150, one step taken in the first tick
    double lo = w.x(), hi = w.x();
    bool turnedLeft = false;
    // Long enough to reach the left turn and come back, however wide the strip.
    const int ticks = static_cast<int>(2 * (-150 - w.limits().leftTurn) / 3) + 100;
    for (int i = 0; i < ticks; ++i) {
        double before = w.x();
        w.frame();
        lo = std::min(lo, w.x());
        hi = std::max(hi, w.x());
        if (before <= w.limits().leftTurn && w.x() > before) turnedLeft = true;
    }
    EXPECT_TRUE(turnedLeft);
    // The first step at or beyond the left turn, in steps of 3 from -150.
    EXPECT_DOUBLE_EQ(lo, -150 - 3 * std::ceil((-150 - w.limits().leftTurn) / 3));
    EXPECT_DOUBLE_EQ(hi, -150);
    w.pressStrip();
    double held = w.x();
    w.up(640, Hub::ShelfY);
    w.frames(30);
    EXPECT_DOUBLE_EQ(w.x(), held);
}

TEST(LevelSelect, APressAnywhereOnTheHubStopsTheSweepSoTheCardSeenStaysPut) {
    // Above the strip, below it, and on the strip's shelf.
    for (Point press : {Point{640, 60}, Point{640, 700}, Point{640, Hub::ShelfY}}) {
        Hub w;
        w.frames(5);
        auto card = w.find("levelSelect/buttons_mc/play_2");
        Point seen = w.centreOf(*card);
        w.down(press.x, press.y);
        w.up(press.x, press.y);
        EXPECT_FALSE(w.hub()->scroller().autoScrolling()) << press.y;
        w.frames(20);  // the child hesitates, then taps where the card was
        w.down(seen.x, seen.y);
        w.up(seen.x, seen.y);
        EXPECT_EQ(w.root().currentFrame(), HubFrame + 2) << press.y;
    }
}

TEST(LevelSelect, AStripReleasedBeyondASpringLimitSpringsBackIn0_3Seconds) {
    // Offsets from the right-hand limit (upper) or the left-hand one (lower).
    struct Case {
        double start;
        double rest;
        bool fromLower;
    } cases[] = {{90, 0, false}, {-100, 0, true}, {-850, -850, false}};
    for (Case c : cases) {
        Hub w;
        const double base = c.fromLower ? w.lowerSnap() : -150;
        c.start += base;
        c.rest += base;
        w.strip()->setX(c.start);
        w.pressStrip();
        w.up(640, Hub::ShelfY);  // no movement: the speed is 0
        w.frames(4);
        if (c.start != c.rest) {
            EXPECT_GT(std::abs(w.x() - c.start), 0) << c.start;
            EXPECT_GT(std::abs(w.x() - c.rest), 0) << c.start;
        }
        w.frames(6);
        EXPECT_DOUBLE_EQ(w.x(), c.rest) << c.start;
    }
}

TEST(LevelSelect, AFlingStopsHardAtTheDragBoundsThenSpringsToTheLimit) {
    // A fling left from 300 right of the left-hand limit, and one right from -500.
    struct Case {
        double start, fromX, toX;
        bool left;
    } cases[] = {{300, 1000, 600, true}, {-500, 300, 700, false}};
    for (Case c : cases) {
        Hub w;
        if (c.left) c.start += w.lowerSnap();
        const double stop = c.left ? w.dragLeft() : 0, rest = c.left ? w.lowerSnap() : -150;
        w.strip()->setX(c.start);
        w.pressStrip(c.fromX);
        w.move(c.toX, Hub::ShelfY);  // one tick: the sampled speed is the whole move
        EXPECT_DOUBLE_EQ(w.hub()->scroller().menuVelocity, c.toX - c.fromX);
        w.up(c.toX, Hub::ShelfY);
        EXPECT_DOUBLE_EQ(w.x(), stop) << c.start;
        EXPECT_FALSE(w.hub()->scroller().coasting());
        w.frames(10);
        EXPECT_DOUBLE_EQ(w.x(), rest) << c.start;
    }
}

TEST(LevelSelect, LeavingTheStageEndsTheDragAtOnceAndTheStripCoasts) {
    Hub w;
    w.strip()->setX(-1500);
    w.pressStrip(640);
    w.move(560, Hub::ShelfY);
    w.move(480, Hub::ShelfY);
    EXPECT_TRUE(w.hub()->scroller().dragging());
    w.move(400, 820);  // below the stage: the sampler of this tick ends the drag
    EXPECT_FALSE(w.hub()->scroller().dragging());
    EXPECT_EQ(w.rt().stage().dragged(), nullptr);
    EXPECT_TRUE(w.hub()->scroller().coasting());
    double coastFrom = w.x();
    w.move(100, 820);
    EXPECT_LT(w.x(), coastFrom);  // coasting on, not following the finger
    // The finger has just jumped 300 units left, from 400 to 100, so a strip still being dragged
    // would sit at coastFrom - 300 exactly.
    EXPECT_GT(w.x(), coastFrom - 300);
}

TEST(LevelSelect, APressWithAtMostThreeMovesIsAClickAndFourMakeADrag) {
    // Moves count only outside the tap slop: `wobble` moves stay within it (a finger
    // resting on a card), the others go beyond it.
    struct Case {
        std::string button;
        int moves;
        bool wobble;
        std::string label;
        int frame;
    } cases[] = {{"play_1", 3, false, "", HubFrame + 1}, {"play_1", 4, false, "LS", HubFrame},
                 {"play_1", 5, true, "", HubFrame + 1},  {"play_1", 12, true, "", HubFrame + 1},
                 {"play_2", 0, false, "", HubFrame + 2}, {"goPromo", 3, false, "promo", 0},
                 {"goPromo", 4, false, "LS", 0},        {"goPromo", 6, true, "promo", 0},
                 {"easter", 2, false, "easter", 0}};
    for (const auto& c : cases) {
        Hub w;
        if (c.button != "play_1" && c.button != "play_2") w.strip()->setX(w.lowerSnap());
        else w.strip()->setX(-150);
        auto button = w.find("levelSelect/buttons_mc/" + c.button);
        Point p = w.centreOf(*button);
        w.down(p.x, p.y);
        // Wobbles go back and forth by up to 5 units; real moves start past the slop.
        auto offset = [&](int i) { return c.wobble ? (i % 2 ? 5.0 : -3.0) : TapSlop::Radius + i; };
        for (int i = 1; i <= c.moves; ++i) w.move(p.x + offset(i), p.y);
        w.up(p.x + (c.moves ? offset(c.moves) : 0), p.y);
        std::string what = c.button + " with " + std::to_string(c.moves) + (c.wobble ? " wobbles" : " moves");
        if (c.frame) {
            EXPECT_EQ(w.root().currentFrame(), c.frame) << what;
        }
        if (!c.label.empty()) {
            EXPECT_EQ(w.root().currentLabel(), c.label) << what;
        }
        bool started = c.frame > HubFrame;
        if (c.button.rfind("play_", 0) == 0) {
            EXPECT_EQ(w.playCount("ButtonSound"), started ? 1 : 0) << what;
        }
    }
}

// The drag and fling stop the old sweep and shift the strip, and neither may carry over: the new
// hub begins at -150 and takes one step in its first tick, hence -153.
TEST(LevelSelect, ReEnteringTheHubRestartsTheSweepFromItsStart) {
    Hub w;
    w.pressStrip();
    w.move(300, Hub::ShelfY);
    w.move(100, Hub::ShelfY);
    w.up(100, Hub::ShelfY);
    w.frames(30);
    w.root().gotoAndStop(HubFrame + 1);
    w.frame();
    EXPECT_FALSE(w.find("levelSelect"));
    w.root().gotoAndStop("LS");
    w.frame();
    EXPECT_DOUBLE_EQ(w.x(), -153);
    EXPECT_TRUE(w.hub()->scroller().autoScrolling());
}

// Follows one click through its timetable: the lock's animation starts while the play button
// appears at scale 0, the button grows between 0.7 s and 1.1 s, and the level starts once the
// animation reaches frame 42.
TEST(LevelSelect, ALockedLevelUnlocksByItsAnimationAndStartsByItself) {
    Hub w;
    Data::unlockedLevels[3] = false;
    w.reenter();
    auto play = w.find("levelSelect/buttons_mc/play_3");
    auto lock = w.findAs<Clip>("levelSelect/buttons_mc/unlockAnim_3");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(play->visible());
    EXPECT_TRUE(lock->visible());
    w.strip()->setX(-150);
    w.tap(*lock);
    EXPECT_EQ(Data::levelToGo, 3);
    EXPECT_EQ(w.hub()->rewardIndex, 3);
    EXPECT_FALSE(Data::unlockReady);
    EXPECT_TRUE(lock->isPlaying());
    EXPECT_TRUE(play->visible());
    EXPECT_DOUBLE_EQ(play->scaleX(), 0);
    // Twenty frames are 0.67 s, just short of the wait; the 14 after them make 1.13 s, just past
    // the end of the growth.
    w.frames(20);  // the grow tween waits 0.7 s
    EXPECT_DOUBLE_EQ(play->scaleX(), 0);
    w.frames(14);  // 0.7 + 0.4 s after the click
    EXPECT_DOUBLE_EQ(play->scaleX(), 1);
    EXPECT_DOUBLE_EQ(play->scaleY(), 1);
    w.frames(10);  // the animation reaches its frame 42
    EXPECT_TRUE(Data::unlockReady);
    EXPECT_EQ(w.root().currentFrame(), HubFrame + 3);
}

// Data::unlockReady outlives the hub. If leaving did not set it back to true, the next hub's locks
// would ignore their clicks, since the animation that ends the wait is gone.
TEST(LevelSelect, LeavingTheHubDuringAnUnlockAnimationLeavesTheLocksUsable) {
    Hub w;
    Data::unlockedLevels[3] = false;
    w.reenter();
    w.strip()->setX(-150);
    w.tap(*w.find("levelSelect/buttons_mc/unlockAnim_3"));
    EXPECT_FALSE(Data::unlockReady);
    w.frames(5);
    w.root().gotoAndStop(HubFrame + 1);  // the hub is left before the animation's end
    w.frame();
    EXPECT_EQ(w.root().currentFrame(), HubFrame + 1);
    EXPECT_TRUE(Data::unlockReady);
    w.root().gotoAndStop("LS");
    w.frame();
    auto lock = w.findAs<Clip>("levelSelect/buttons_mc/unlockAnim_3");
    ASSERT_TRUE(lock && lock->visible());
    w.strip()->setX(-150);
    w.tap(*lock);
    EXPECT_TRUE(lock->isPlaying());
    w.frames(45);
    EXPECT_EQ(w.root().currentFrame(), HubFrame + 3);
}

TEST(LevelSelect, AnUnlockClickIsIgnoredUnlessEveryConditionHolds) {
    struct Case {
        const char* what;
        bool unlockReady;
        bool readyToClick;
        // Each case breaks just one condition and keeps the other two, so a failure points to the
        // check concerned.
        int moves;
    } cases[] = {{"unlock not ready", false, true, 0}, {"hub not ready", true, false, 0}, {"after a drag", true, true, 4}};
    for (const auto& c : cases) {
        Hub w;
        Data::unlockedLevels[2] = false;
        w.reenter();
        // Set after reenter(), because leaving a hub can put unlockReady back to true, and
        // readyToClick belongs to the hub just made.
        Data::unlockReady = c.unlockReady;
        w.hub()->readyToClick = c.readyToClick;
        w.strip()->setX(-150);
        auto lock = w.findAs<Clip>("levelSelect/buttons_mc/unlockAnim_2");
        ASSERT_TRUE(lock && lock->visible());
        Point p = w.centreOf(*lock);
        w.down(p.x, p.y);
        for (int i = 1; i <= c.moves; ++i) w.move(p.x + TapSlop::Radius + i, p.y);
        w.up(p.x + TapSlop::Radius + c.moves, p.y);
        EXPECT_FALSE(lock->isPlaying()) << c.what;
        EXPECT_EQ(Data::levelToGo, 0) << c.what;
        EXPECT_FALSE(w.find("levelSelect/buttons_mc/play_2")->visible()) << c.what;
    }
}

TEST(LevelSelect, TheRewardUnlocksTheLastClickedLevelForTheRunAndSaves) {
    Hub w(MenuOptions{AdsMode::Available});
    Data::unlockedLevels[5] = false;
    w.frames(60);  // the advert service initialises and makes the rewarded advert
    ASSERT_TRUE(w.root().rewardedVideoAd());
    w.reenter();  // a hub made after that subscribes to the reward
    EXPECT_FALSE(w.find("levelSelect/buttons_mc/play_5")->visible());
    // Takes the place of a click on lock 5, which would set rewardIndex too. The level to unlock
    // comes from there, not from the 10 coins in the reward.
    w.hub()->rewardIndex = 5;
    w.root().rewardedVideoAd()->reward.notify(AdReward{10, "coins"});
    // No frame runs in between: the hub's handler does its work within notify(), so the unlocked
    // level, the blocked clicks and the saved store can be read at once.
    EXPECT_TRUE(Data::unlockedLevels[5]);
    EXPECT_FALSE(w.hub()->readyToClick);
    EXPECT_TRUE(w.rt().services().stores->open(Data::StoreName)->has("decoArray"));
    // Clicks are accepted again only after a delay; 22 frames are about 0.73 s.
    w.frames(22);
    EXPECT_TRUE(w.hub()->readyToClick);
}

TEST(LevelSelect, WithoutARewardedAdvertTheHubStillWorks) {
    Hub w;  // no advertising service
    EXPECT_EQ(w.root().rewardedVideoAd(), nullptr);
    w.hub()->rewardHandler();  // reachable only through the advert; harmless by hand
    w.tap(*w.find("levelSelect/buttons_mc/play_1"));
    EXPECT_EQ(w.root().currentFrame(), HubFrame + 1);
}

}  // namespace
}  // namespace pv::test
