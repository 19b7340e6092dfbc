// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A wired button: its pressed look while held, the release that restores it, and the clicks
// it still takes at its rim.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/TapSlop.h"

namespace pv {
namespace {

// A 100 x 100 button whose registration point is its top-left corner, at (200, 300).
struct ButtonWorld : ::testing::Test {
    Runtime rt;
    Scope scope{&rt};
    std::shared_ptr<Clip> button = std::make_shared<Clip>();
    int clicks = 0;

    void SetUp() override {
        auto face = std::make_shared<Shape>();
        face->graphics().beginFill(0x33aa33);
        face->graphics().drawRect(0, 0, 100, 100);
        face->graphics().endFill();
        button->addChild(face);
        button->setName("button");
        button->setPosition(200, 300);
        rt.stage().addChild(button);
        Buttons::wire(scope, button, [this] { ++clicks; });
    }
    void act(PointerAction a, double x, double y) { rt.stage().pointerAction(a, x, y); }
    Rect bounds() { return button->boundsInStage(); }
};

TEST_F(ButtonWorld, AHeldButtonShrinksAboutItsCentreAndARelaseRestoresItAndClicks) {
    act(PointerAction::Down, 250, 350);
    EXPECT_DOUBLE_EQ(button->scaleX(), Buttons::PressedScale);
    EXPECT_DOUBLE_EQ(button->scaleY(), Buttons::PressedScale);
    EXPECT_NEAR(bounds().x + bounds().width / 2, 250, 1e-9);  // the centre stays under the finger
    EXPECT_NEAR(bounds().y + bounds().height / 2, 350, 1e-9);
    EXPECT_NEAR(bounds().width, 94, 1e-9);
    act(PointerAction::Move, 253, 352);  // a wobble within the slop keeps the look
    EXPECT_DOUBLE_EQ(button->scaleX(), Buttons::PressedScale);
    act(PointerAction::Up, 253, 352);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->x(), 200);
    EXPECT_DOUBLE_EQ(button->y(), 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWorld, TheLookEndsWhenThePressTurnsIntoADragOrTheReleaseIsElsewhere) {
    struct Case {
        const char* what;
        Point moveTo;
        Point releaseAt;
        int clicks;
    } cases[] = {
        {"moved beyond the slop", {250 + TapSlop::Radius + 1, 350}, {260, 350}, 1},
        {"released off the button", {600, 600}, {600, 600}, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        act(PointerAction::Down, 250, 350);
        act(PointerAction::Move, c.moveTo.x, c.moveTo.y);
        EXPECT_DOUBLE_EQ(button->scaleX(), 1) << c.what;
        EXPECT_DOUBLE_EQ(button->x(), 200) << c.what;
        act(PointerAction::Up, c.releaseAt.x, c.releaseAt.y);
        EXPECT_DOUBLE_EQ(button->scaleX(), 1) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonWorld, AReleaseOnTheRimThatTheShrunkButtonLeftStillClicksOnce) {
    act(PointerAction::Down, 202, 302);
    act(PointerAction::Up, 201, 301);  // outside the shrunk button, inside the full one
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
}

TEST_F(ButtonWorld, AScaleSetDuringThePressIsKeptAtTheRelease) {
    act(PointerAction::Down, 250, 350);
    button->setScale(0.5);  // say, the screen's own tween
    act(PointerAction::Up, 220, 320);
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.5);
}

TEST_F(ButtonWorld, ThePressEndsWithTheScope) {
    act(PointerAction::Down, 250, 350);
    scope.end();
    act(PointerAction::Up, 250, 350);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace pv
