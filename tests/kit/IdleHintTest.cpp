// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The idle hint: the screen's hint plays again after IdleSeconds without a touch and not
// before; a touch (press, drag, release) takes a played hand away and starts the count afresh;
// a held press is a touch all along; a cleared hint never plays; it all ends with the screen.
// And the wrong tap: a short shake that ends where the thing rests, with the "wrong" sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/HintHand.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"
#include "kit/WrongTap.h"
#include "support/FrameStep.h"

namespace pv::test {
namespace {

struct IdleWorld : ::testing::Test {
    Runtime rt;
    std::shared_ptr<Clip> screen = std::make_shared<Clip>();
    std::unique_ptr<IdleHint> idle;
    int plays = 0;
    int stops = 0;

    void SetUp() override {
        rt.stage().addChild(screen);
        idle = std::make_unique<IdleHint>(*screen);
    }
    void setCountingHint(IdleHint::Start start = IdleHint::Start::Later) {
        idle->set([this] { ++plays; }, [this] { ++stops; }, start);
    }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 30 + 0.5); i < n; ++i) stepFrame(rt);
    }
    void act(PointerAction a, double x = 400, double y = 400) {
        rt.stage().queuePointer(a, x, y);
        stepFrame(rt);
    }
};

TEST_F(IdleWorld, TheHintPlaysAfterTheIdleTimeNotBeforeAndAgainAfterEachFurtherIdleTime) {
    setCountingHint();
    seconds(IdleHint::IdleSeconds - 0.2);
    EXPECT_EQ(plays, 0);
    seconds(0.4);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(idle->playing());
    seconds(IdleHint::IdleSeconds);
    EXPECT_EQ(plays, 2);
}

TEST_F(IdleWorld, ATouchTakesThePlayedHintAwayAndStartsTheCountAfresh) {
    struct Case {
        const char* what;
        std::vector<PointerAction> touch;
    };
    for (const Case& c : {Case{"tap", {PointerAction::Down, PointerAction::Up}},
                          Case{"press and drag", {PointerAction::Down, PointerAction::Move, PointerAction::Move}}}) {
        plays = stops = 0;
        setCountingHint(IdleHint::Start::Now);
        EXPECT_EQ(plays, 1) << c.what;
        seconds(4);
        for (PointerAction a : c.touch) act(a, 400 + plays, 400);
        EXPECT_EQ(stops, 1) << c.what;
        EXPECT_FALSE(idle->playing()) << c.what;
        seconds(IdleHint::IdleSeconds - 0.5);  // 4 s after the set-up the count began again
        EXPECT_EQ(plays, 1) << c.what;
        if (c.touch.back() == PointerAction::Move) {
            // Held still is still a touch: nothing plays under the finger.
            seconds(IdleHint::IdleSeconds);
            EXPECT_EQ(plays, 1) << c.what;
            act(PointerAction::Up);
        }
        seconds(IdleHint::IdleSeconds + 0.2);
        EXPECT_EQ(plays, 2) << c.what;
        act(PointerAction::Down);
        act(PointerAction::Up);
    }
}

TEST_F(IdleWorld, NothingPlaysWhileTheLeaveGamePanelIsUp) {
    auto panel = std::make_shared<Clip>();
    panel->setName(LeaveGamePanel::PanelName);
    screen->addChild(panel);
    setCountingHint();
    seconds(IdleHint::IdleSeconds * 2 + 0.2);
    EXPECT_EQ(plays, 0);
    panel->setVisible(false);
    seconds(IdleHint::IdleSeconds);
    EXPECT_EQ(plays, 1);
}

TEST_F(IdleWorld, AMouseMovedWithNoButtonDownIsNoTouch) {
    setCountingHint();
    for (int i = 0; i < 7; ++i) {
        act(PointerAction::Move, 300 + i, 300);
        seconds(1);
    }
    EXPECT_EQ(plays, 1);
}

TEST_F(IdleWorld, AClearedHintNeverPlaysAndNothingPlaysOnceTheScreenIsGone) {
    setCountingHint();
    seconds(3);
    idle->clear();
    seconds(IdleHint::IdleSeconds * 2);
    EXPECT_EQ(plays, 0);
    setCountingHint();
    screen->scope().end();  // the screen is removed
    seconds(IdleHint::IdleSeconds * 2);
    EXPECT_EQ(plays, 0);
}

TEST_F(IdleWorld, TheKitHandTapsAtItsPointAndShowsADragAlongItsPathOnTopOfTheScreen) {
    // A library without the shared hand: the kit makes none and nothing breaks.
    idle->pointAt({100, 200}, IdleHint::Start::Now);
    EXPECT_FALSE(idle->hand().shown());
    // With a hand of the screen's own.
    auto hand = std::make_shared<Clip>();
    screen->addChild(hand);
    HintHand own(*screen, hand);
    EXPECT_FALSE(hand->mouseEnabled());
    EXPECT_FALSE(hand->mouseChildren());
    own.drag({{100, 100}, {400, 100}, {400, 400}});
    EXPECT_TRUE(own.shown());
    EXPECT_DOUBLE_EQ(hand->x(), 100);
    bool passedCorner = false;
    for (int i = 0; i < 60 && !(passedCorner && hand->y() > 390); ++i) {
        stepFrame(rt);
        passedCorner = passedCorner || (hand->x() > 399 && hand->y() < 101);
    }
    EXPECT_TRUE(passedCorner);
    EXPECT_GT(hand->y(), 390);
    own.hide();
    seconds(3);
    EXPECT_FALSE(own.shown());  // the gesture does not start over once hidden
}

// A hand points up from below with its fingertip at its origin; at a point near the stage's
// bottom it would hang off the stage, so it points down from above, finger on the point.
TEST_F(IdleWorld, AHandThatWouldHangBelowTheStagePointsFromAbove) {
    auto hand = std::make_shared<Clip>();
    auto picture = std::make_shared<Shape>();
    picture->graphics().beginFill(0xffe0c4);
    picture->graphics().drawRect(-15, 0, 30, 120);  // the hand below its fingertip
    hand->addChild(picture);
    hand->setScaleY(0.8);
    screen->addChild(hand);
    {
        HintHand own(*screen, hand);
        const struct {
            Point at;
            bool turned;
        } cases[] = {{{640, 300}, false}, {{1140, 735}, true}, {{640, 300}, false}, {{640, 30}, false}};
        for (const auto& c : cases) {
            own.tapAt(c.at);
            const Rect r = hand->boundsInStage();
            EXPECT_EQ(hand->scaleY() < 0, c.turned) << c.at.y;
            EXPECT_DOUBLE_EQ(std::abs(hand->scaleY()), 0.8) << c.at.y;
            EXPECT_DOUBLE_EQ(hand->y(), c.at.y);
            EXPECT_LE(r.y + r.height, Stage::Height) << c.at.y;
            EXPECT_GE(r.y, 0) << c.at.y;
        }
        own.tapAt({1140, 735});
    }
    EXPECT_DOUBLE_EQ(hand->scaleY(), 0.8);  // the art's hand is left as the art made it
}

TEST_F(IdleWorld, AWrongTapShakesTheThingAndItEndsWhereItRests) {
    auto thing = std::make_shared<Clip>();
    thing->setPosition(300, 200);
    screen->addChild(thing);
    WrongTap wrong(screen->scope());
    wrong.show(*thing);
    EXPECT_TRUE(wrong.shaking(*thing));
    stepFrame(rt);
    stepFrame(rt);
    EXPECT_GT(std::abs(thing->rotation()), 5);
    wrong.show(*thing);  // again, mid-shake: it must not drift
    seconds(1);
    EXPECT_FALSE(wrong.shaking(*thing));
    EXPECT_DOUBLE_EQ(thing->rotation(), 0);
    EXPECT_DOUBLE_EQ(thing->x(), 300);
    EXPECT_DOUBLE_EQ(thing->y(), 200);
}

}  // namespace
}  // namespace pv::test
