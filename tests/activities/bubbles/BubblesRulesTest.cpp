// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The bubble shooter's rules on the shipped art: what a landing does to the field (matches,
// falling, new rows), winning and losing, the cannon's colours, restarting and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "activities/bubbles/BubblesWorld.h"
#include "activities/bubbles/levels/Levels.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "kit/Data.h"
#include "kit/IdleHint.h"
#include "support/HintHandAt.h"

namespace pv::test {
namespace {

using bubbles::Ball;
using bubbles::Bubbles;

enum Colour { Red = 0, Yellow = 1, Green = 2, Blue = 3 };
constexpr Point Up{396, 100};  // aims straight up the column x = 396

std::string levelText(BubblesWorld& w) { return std::dynamic_pointer_cast<TextField>(w.child("txtLevel"))->text(); }

bool has(const std::vector<BallAt>& balls, double x, double y) {
    return std::any_of(balls.begin(), balls.end(), [&](const BallAt& b) { return b.x == x && b.y == y; });
}

struct LandingCase {
    std::string name;
    std::vector<BallAt> field;
    int shot;
    std::vector<Point> gone;  // balls that must have left the field
    std::vector<Point> kept;  // balls that must still be there
    int noEffect;
    bool sparkles;
};

TEST(BubblesLanding, MatchesAndFallingFollowTheDistances) {
    const std::vector<LandingCase> cases = {
        // The shot rests at (396, 36) under the ball at (396, 0) in every case.
        {"three of a colour vanish",
         {{Red, 396, 0}, {Red, 360, 0}, {Blue, 0, 0}, {Blue, 36, 0}}, Red,
         {{396, 0}, {360, 0}, {396, 36}}, {{0, 0}, {36, 0}}, 0, true},
        {"two of a colour stay and count as a shot without effect",
         {{Red, 396, 0}, {Blue, 0, 0}}, Red,
         {}, {{396, 0}, {396, 36}, {0, 0}}, 1, false},
        // 40.5 from the shot: not a match neighbour (so the pair beside it does not join the
        // shot's group), but attached, so the pair stays hanging from it.
        {"40.5 apart: attached, not matched",
         {{Blue, 396, 0}, {Red, 436.5, 36}, {Red, 472.5, 36}}, Red,
         {}, {{436.5, 36}, {472.5, 36}, {396, 36}}, 1, false},
        // Diagonal neighbours, 50.9 apart: the red above-right does not match the shot, and
        // the green below-right of the last anchor is not attached and drops.
        {"diagonal 50.9: neither matched nor attached",
         {{Blue, 396, 0}, {Red, 432, 0}, {Red, 468, 0}, {Green, 504, 36}}, Red,
         {{504, 36}}, {{396, 0}, {432, 0}, {468, 0}, {396, 36}}, 1, false},
        // The match takes a ball that others hang from: those drop with it.
        {"balls hanging from a match drop",
         {{Red, 396, 0}, {Red, 360, 0}, {Blue, 0, 0}, {Green, 360, 36}, {Green, 324, 72}}, Red,
         {{360, 36}, {324, 72}}, {{0, 0}}, 0, true},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        BubblesWorld w;
        w.layOut(c.field, c.shot);
        w.shoot(Up.x, Up.y);
        auto balls = w.balls();
        for (Point p : c.gone) EXPECT_FALSE(has(balls, p.x, p.y)) << p.x << ", " << p.y;
        for (Point p : c.kept) EXPECT_TRUE(has(balls, p.x, p.y)) << p.x << ", " << p.y;
        EXPECT_EQ(w.game().noEffectShots(), c.noEffect);
        EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.child("mcRowMeter"))->currentFrame(), c.noEffect + 1);
        EXPECT_EQ(w.plays("SparkleSound"), c.sparkles ? 1 : 0);
        EXPECT_EQ(w.plays("Poc"), 1);
        // The ball layer holds exactly the field: what left the field left the layer.
        EXPECT_EQ(w.game().field().body().numChildren(), balls.size());
        ASSERT_TRUE(w.game().activeBall());
        EXPECT_TRUE(w.game().cannon().loaded());
        EXPECT_TRUE(w.game().colorsDone()[w.game().activeBall()->color()]) << "the cannon's colour is on the field";
    }
}

// A full top row of blue and a column of alternating colours under x = 396, whose last ball
// sits at y = last; every shot lands 36 below the column without a match.
std::vector<BallAt> columnField(double last) {
    std::vector<BallAt> field;
    for (int j = 0; j < 22; ++j) field.push_back({Blue, 36.0 * j, 0});
    field.push_back({Green, 396, 36});
    field.push_back({Red, 396, last});
    return field;
}

void shootColumn(BubblesWorld& w, int shots, int firstColour) {
    for (int i = 0; i < shots; ++i) {
        w.game().setCannonBall((firstColour + i) % 2 == 0 ? Green : Red);
        w.shoot(Up.x, Up.y);
    }
}

TEST(BubblesLanding, TheFifthShotWithoutEffectAddsARowAndAMatchRestartsTheCount) {
    BubblesWorld w;
    w.layOut(columnField(76), Green);
    shootColumn(w, 4, 0);
    EXPECT_EQ(w.game().noEffectShots(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.child("mcRowMeter"))->currentFrame(), 5);
    EXPECT_EQ(w.balls().size(), 24u + 4 + 1);
    shootColumn(w, 1, 4);  // the fifth: everything down one row, and 22 new balls on top
    EXPECT_EQ(w.game().noEffectShots(), 0);
    auto balls = w.balls();
    EXPECT_EQ(balls.size(), 24u + 5 + 22 + 1);
    EXPECT_TRUE(has(balls, 0, 36));     // the old top row, one row down
    EXPECT_TRUE(has(balls, 396, 292));  // the fifth shot's ball, from 256
    int newRow = static_cast<int>(std::count_if(balls.begin(), balls.end(), [](const BallAt& b) { return b.y == 0; }));
    EXPECT_EQ(newRow, 22);
    EXPECT_FALSE(w.game().gameIsOver()) << "a ball at exactly 292 does not end the game";

    // Two shots without effect, then a match: the count starts again.
    BubblesWorld m;
    m.layOut(columnField(76), Green);
    shootColumn(m, 2, 0);
    EXPECT_EQ(m.game().noEffectShots(), 2);
    m.layOut({{Blue, 396, 0}, {Blue, 360, 0}, {Yellow, 0, 0}}, Blue);
    m.shoot(Up.x, Up.y);
    EXPECT_EQ(m.game().noEffectShots(), 0);
}

TEST(BubblesLanding, EachBallOfAMatchLeavesAPopThatPlaysOnceAndGoes) {
    BubblesWorld w;
    w.layOut({{Red, 396, 0}, {Red, 360, 0}, {Blue, 0, 0}}, Red);
    w.shoot(Up.x, Up.y);
    auto pops = std::dynamic_pointer_cast<Container>(w.child("mainMovie/mcPops"));
    ASSERT_EQ(pops->numChildren(), 3u);
    EXPECT_EQ(pops->childAt(0)->x(), 396);
    EXPECT_EQ(pops->childAt(0)->y(), 36);  // where the shot ball came to rest
    w.frames(12);
    EXPECT_EQ(pops->numChildren(), 0u);
}

TEST(BubblesLanding, ANewRowPushingABallPast292EndsTheGameInThatLanding) {
    BubblesWorld w;
    w.layOut(columnField(76.5), Green);  // the fifth shot rests at 256.5 and is pushed to 292.5
    shootColumn(w, 5, 0);
    EXPECT_TRUE(w.game().gameIsOver());
    EXPECT_TRUE(w.game().field().empty());
    EXPECT_EQ(w.game().field().body().numChildren(), 0u);
    EXPECT_EQ(w.game().activeBall(), nullptr);
    EXPECT_TRUE(w.child("mcEnd")->visible());
    EXPECT_EQ(w.plays("WrongSound"), 1);

    // The play area fires no more: the end panel lies over it, and the cannon is empty.
    w.pointer(PointerAction::Down, 396, 100);
    w.pointer(PointerAction::Up, 396, 100);
    w.frames(3);
    EXPECT_EQ(w.plays("Poc"), 5);
    EXPECT_FALSE(w.game().flying());

    w.press(*w.child("mcEnd/btnRestart"));
    EXPECT_FALSE(w.game().gameIsOver());
    EXPECT_FALSE(w.child("mcEnd")->visible());
    EXPECT_EQ(w.game().level(), 1);
    EXPECT_EQ(w.balls().size(), 2u * 22 + 1);
}

TEST(BubblesLanding, AFieldLeftWithoutAnchorsDropsWholeAndWinsTheLevel) {
    BubblesWorld w;
    // The match takes both anchors; the green hanging under them is all that is left.
    w.layOut({{Red, 396, 0}, {Red, 432, 0}, {Green, 432, 36}}, Red);
    w.shoot(Up.x, Up.y);
    EXPECT_EQ(w.game().level(), 2);
    EXPECT_EQ(levelText(w), "2");
    EXPECT_EQ(w.plays("Bell"), 1);  // the reward fanfare's bell
    EXPECT_EQ(w.game().noEffectShots(), 0);
    auto balls = w.balls();
    ASSERT_EQ(balls.size(), 3u * 22 + 1);  // level 2: three rows, and the cannon's ball
    for (const BallAt& b : balls) EXPECT_LT(b.color, 6);
}

// Wins the current level at once: a match that takes the only anchors.
void winLevel(BubblesWorld& w) {
    w.layOut({{Red, 396, 0}, {Red, 432, 0}}, Red);
    w.shoot(Up.x, Up.y);
}

TEST(BubblesLevels, FromLevelEightOnEveryLevelPlaysAsEightWhileTheNumberCounts) {
    struct Row {
        int level, colours, rows;
    };
    for (Row r : {Row{1, 5, 2}, {2, 6, 3}, {3, 7, 3}, {4, 8, 3}, {5, 9, 4}, {6, 10, 4}, {7, 10, 5}, {8, 10, 6},
                  {9, 10, 6}, {10, 10, 6}, {250, 10, 6}}) {
        auto info = bubbles::Levels::getLevelInfo(r.level);
        EXPECT_EQ(info.numColors, r.colours) << "level " << r.level;
        EXPECT_EQ(info.numRows, r.rows) << "level " << r.level;
    }
    BubblesWorld w;
    for (int i = 0; i < 9; ++i) winLevel(w);
    EXPECT_EQ(w.game().level(), 10);
    EXPECT_EQ(levelText(w), "10");
    EXPECT_EQ(w.balls().size(), 6u * 22 + 1);
}

TEST(BubblesCannon, TheColourDrawRoundsHalvesUpSoTheEndColoursComeHalfAsOften) {
    struct Draw {
        double u;
        int colours, expected;
    };
    for (Draw d : {Draw{0, 5, 0}, {0.1249, 5, 0}, {0.125, 5, 1}, {0.375, 5, 2}, {0.8749, 5, 3}, {0.875, 5, 4},
                   {0.9999, 5, 4}, {0.5, 6, 3}, {0.05, 10, 0}, {0.99, 10, 9}}) {
        EXPECT_EQ(Bubbles::drawColor(d.u, d.colours), d.expected) << d.u << " of " << d.colours;
    }
}

TEST(BubblesCannon, HoldsOnlyColoursOnTheFieldAndGrowsWhileItCanFire) {
    BubblesWorld w;
    for (int round = 0; round < 40; ++round) {
        w.game().restart();
        Ball* loaded = w.game().activeBall();
        ASSERT_TRUE(loaded);
        auto balls = w.game().field().balls();
        EXPECT_TRUE(std::any_of(balls.begin(), balls.end(), [&](const auto& b) {
            return b.get() != loaded && b->color() == loaded->color();
        })) << "round " << round;
    }
    // A loaded ball starts small, grows 0.1 a tick to exactly 1, and flies while it grows.
    Ball* ball = w.game().activeBall();
    EXPECT_DOUBLE_EQ(ball->scaleX(), Bubbles::StartScale);
    w.frame();
    EXPECT_NEAR(ball->scaleX(), 0.3, 1e-9);
    w.game().cannon().aimAt(Up);
    w.game().cannon().fire();
    EXPECT_TRUE(w.game().flying());
    w.frames(10);
    EXPECT_EQ(ball->scaleX(), 1);
    EXPECT_EQ(ball->scaleY(), 1);
}

TEST(BubblesCannon, AimsWithThePointerAndFiresOnAClickOfThePlayArea) {
    BubblesWorld w;
    w.layOut({{Blue, 756, 0}}, Blue);
    auto cannon = w.child("mainMovie/mcCannon");
    // No move before the click: the click aims from where it lands, straight up here.
    w.pointer(PointerAction::Down, 396, 150);
    w.pointer(PointerAction::Up, 396, 150);
    w.frame();
    EXPECT_TRUE(w.game().flying());
    EXPECT_EQ(w.plays("Poc"), 1);
    EXPECT_FALSE(w.game().cannon().loaded());
    w.pointer(PointerAction::Down, 100, 150);  // ignored while the ball flies
    w.pointer(PointerAction::Up, 100, 150);
    w.frames(30);
    EXPECT_EQ(w.plays("Poc"), 1);
    EXPECT_TRUE(has(w.balls(), 396, 0));
    EXPECT_EQ(w.child("mainMovie/mcCannon/pipe")->scaleX(), 1);

    // Moves turn the cannon to point at the pointer; on the pivot it keeps its rotation.
    w.pointer(PointerAction::Move, 496, 300);
    w.frame();
    EXPECT_NEAR(cannon->rotation(), 45, 1e-9);
    w.pointer(PointerAction::Move, 296, 300);
    w.frame();
    EXPECT_NEAR(cannon->rotation(), -45, 1e-9);
    w.game().cannon().aimAt({396, 400});
    EXPECT_NEAR(cannon->rotation(), -45, 1e-9);
    auto [pointer, pivot] = w.game().cannon().getLinePoints();
    EXPECT_EQ(pointer.x, 296);
    EXPECT_EQ(pivot.x, 396);
    EXPECT_EQ(pivot.y, 400);
}

TEST(BubblesCannon, ALowTapIsRaisedToTheLowestAimSoTheShotRestsWithinSeconds) {
    struct LowTap {
        std::string name;
        Point at;
    };
    const std::vector<LowTap> taps = {
        {"level with the pivot, left", {100, 400}},
        {"low at the left wall", {0, 395}},
        {"low at the right wall", {792, 390}},
        {"one unit above level, right", {600, 399}},
    };
    const double lowestSlope = std::tan(bubbles::Cannon::MinAimDegrees * std::numbers::pi / 180);
    for (const LowTap& tap : taps) {
        SCOPED_TRACE(tap.name);
        BubblesWorld w;
        w.layOut({{Blue, 396, 0}, {Blue, 0, 0}, {Blue, 756, 0}}, Red);
        w.pointer(PointerAction::Down, tap.at.x, tap.at.y);
        w.pointer(PointerAction::Up, tap.at.x, tap.at.y);
        w.frame();
        ASSERT_TRUE(w.game().flying());
        auto [pointer, pivot] = w.game().cannon().getLinePoints();
        double rise = pivot.y - pointer.y;
        EXPECT_GE(rise / std::abs(pointer.x - pivot.x), lowestSlope - 1e-9);
        EXPECT_EQ(pointer.x < pivot.x, tap.at.x < pivot.x) << "the aim stays on the tapped side";
        // The cannon shows the raised aim: it points along the line it fires.
        double shown = (w.child("mainMovie/mcCannon")->rotation() - 90) * std::numbers::pi / 180;
        EXPECT_NEAR(std::atan2(-rise, pointer.x - pivot.x), shown, 1e-9);
        int ticks = 0;
        while (w.game().flying() && ticks < 900) {
            w.frame();
            ++ticks;
        }
        EXPECT_LE(ticks, 90) << "a shot rests within three seconds";
        EXPECT_TRUE(w.game().cannon().loaded());
    }
}

TEST(BubblesGame, StartsLevelOneWithTheStoredDogHouseAndTheEyes) {
    Data::reset();
    BubblesWorld w;
    EXPECT_EQ(w.game().level(), 1);
    EXPECT_EQ(levelText(w), "1");
    EXPECT_FALSE(w.child("mcStart")->visible());
    EXPECT_FALSE(w.child("mcEnd")->visible());
    EXPECT_FALSE(w.child("back_pannel")->visible());
    auto balls = w.balls();
    ASSERT_EQ(balls.size(), 2u * 22 + 1);
    for (int i = 0; i < 44; ++i) {
        EXPECT_EQ(balls[i].x, 36 * (i % 22));
        EXPECT_EQ(balls[i].y, 36 * (i / 22));
        EXPECT_LT(balls[i].color, 5);
    }
    auto art = std::dynamic_pointer_cast<Clip>(w.game().field().balls()[0]->target());
    ASSERT_TRUE(art);
    EXPECT_EQ(art->currentFrame(), balls[0].color + 1);
    EXPECT_EQ(w.balls().back().x, 396);
    EXPECT_EQ(w.balls().back().y, 400);
}

TEST(BubblesGame, DogHouseShowsTheStoredChoicesAndThePupilsFollowThePointer) {
    BubblesWorld plain;
    Point rest{plain.child("black")->x(), plain.child("black")->y()};
    BubblesWorld w(1, [] {
        Data::dogHouseArray[1] = 3;
        Data::dogHouseArray[4] = 2;
    });
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.child("holder_1"))->currentFrame(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.child("holder_2"))->currentFrame(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.child("holder_4"))->currentFrame(), 2);
    w.rt().stage().queuePointer(PointerAction::Move, 1200, rest.y);
    w.frames(2);
    EXPECT_NEAR(w.child("black")->x(), rest.x + bubbles::BubblesHolder::EyeRadius, 1e-9);
    EXPECT_NEAR(w.child("black")->y(), rest.y, 1e-9);
}

TEST(BubblesGame, RestartWhileABallFliesLeavesNoTraceOfIt) {
    BubblesWorld w;
    w.layOut({{Blue, 396, 0}}, Red);
    w.game().cannon().aimAt(Up);
    w.game().cannon().fire();
    w.frames(2);
    ASSERT_TRUE(w.game().flying());
    w.press(*w.child("mcReset"));
    EXPECT_FALSE(w.game().flying());
    EXPECT_EQ(w.game().level(), 1);
    w.frames(30);
    auto balls = w.balls();
    EXPECT_EQ(balls.size(), 2u * 22 + 1);
    EXPECT_EQ(w.game().field().body().numChildren(), balls.size());
    EXPECT_EQ(w.game().noEffectShots(), 0);
    EXPECT_EQ(balls.back().y, 400);  // a fresh ball in the cannon
    EXPECT_TRUE(w.game().cannon().loaded());
}

TEST(BubblesGame, YesLeavesThroughLoadingWithoutSavingAndNothingActsAfterwards) {
    BubblesWorld w;
    auto root = std::dynamic_pointer_cast<Clip>(w.holderPtr()->parent()->shared_from_this());
    w.game().cannon().aimAt(Up);
    w.game().cannon().fire();
    w.frame();
    w.holder().leavePanel().pressYes();
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "PosyvaleV2.json"));
    EXPECT_EQ(w.plays("ButtonSound"), 1);
    // The screen goes as its frame is left: its scope ends, and the ball in flight with it.
    std::weak_ptr<bubbles::BubblesHolder> gone = w.holderPtr();
    w.holderPtr()->endScopes();
    root->removeChild(w.holderPtr().get());
    w.frames(60);
    EXPECT_EQ(w.plays("SparkleSound") + w.plays("WrongSound") + w.plays("Bell"), 0);
}

}  // namespace
}  // namespace pv::test

namespace pv::test {
namespace {

// The idle hint: the hand taps at the lowest ball of the cannon ball's colour; a tap there
// (the hand takes no press) fires the shot.
TEST(BubblesHint, AfterTheIdleTimeTheHandTapsAtTheLowestBallOfTheCannonsColour) {
    BubblesWorld w;
    w.layOut({{0, 396, 0}, {0, 360, 36}, {1, 36, 0}, {1, 72, 72}}, 0);
    HintHand& hand = w.game().idleHint().hand();
    w.frames(static_cast<int>(IdleHint::IdleSeconds * 30) - 15);
    EXPECT_FALSE(hand.shown());
    w.frames(30);
    ASSERT_TRUE(hand.shown());
    auto area = w.child("mainMovie");
    Point at = handOnStage(hand, w.holder());
    Point ball = area->localToGlobal({360, 36});
    EXPECT_NEAR(at.x, ball.x, 1);
    EXPECT_NEAR(at.y, ball.y, 1);
    w.down(at.x, at.y);
    w.up(at.x, at.y);
    EXPECT_TRUE(w.game().flying());
    EXPECT_FALSE(hand.shown());
}

}  // namespace
}  // namespace pv::test
