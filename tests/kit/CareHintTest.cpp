// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The care steps' hints: each step shows its own as it starts, also when the art keeps one
// instance over the steps; a drag step's hint shows the gesture (tool, an item still to carry,
// the target); a find step's taps at a thing still hidden; after the idle time without a touch
// the step's hint plays again, never while the step finishes.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/CareFixtureGame.h"
#include "kit/IdleHint.h"

namespace pv::test {
namespace {

bool near(const DisplayObject& obj, Point p) { return std::hypot(obj.x() - p.x, obj.y() - p.y) < 1; }

// Watches the hint for a while; true when it passed each point in turn.
bool passesThrough(CareWorld& w, const DisplayObject& hint, std::vector<Point> points, double seconds) {
    std::size_t next = 0;
    for (int i = 0; i < seconds * 30 && next < points.size(); ++i) {
        if (hint.visible() && near(hint, points[next])) ++next;
        else w.frame();
    }
    return next == points.size();
}

TEST(CareHint, EachStepShowsItsHintAsItStartsThoughTheArtKeepsOneInstance) {
    // The fixture's "hint_mc" is one object over steps 1 to 5; the first press hid it, and
    // "endMove" keeps a hint away after a release from the first step's end on.
    auto w = careWorld(fixtureSettings());
    auto hint = w->child("hint_mc");
    EXPECT_TRUE(hint->visible());
    EXPECT_FALSE(hint->mouseEnabled());
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(w->completeStep()) << step;
        ASSERT_EQ(w->game().step(), step + 1);
        EXPECT_EQ(w->child("hint_mc"), hint);
        EXPECT_TRUE(hint->visible()) << "step " << step + 1;
        EXPECT_FALSE(hint->mouseEnabled());
    }
}

TEST(CareHint, TheDragStepsHintShowsTheGestureFromTheToolToAnItemStillToCarryAndOnToTheTarget) {
    auto w = careWorld(fixtureSettings());
    auto hint = w->child("hint_mc");
    const Point tool{200, 600}, first{400, 400}, second{600, 400}, target{1000, 600};
    EXPECT_TRUE(passesThrough(*w, *hint, {tool, first, target, tool}, 8));
    // The nearest item carried off, the gesture goes to the other one.
    auto item = w->child("move_1_1");
    w->downOn(*w->child("tool_1"));
    EXPECT_FALSE(hint->visible());
    w->move(first.x, first.y);
    w->move(target.x, target.y);
    ASSERT_FALSE(item->visible());
    w->up(target.x, target.y);
    w->seconds(0.5);  // the tool back at rest: the hint is back, the gesture from the start
    EXPECT_TRUE(passesThrough(*w, *hint, {tool, second, target}, 8));
}

TEST(CareHint, AfterTheIdleTimeWithoutATouchTheStepsHintPlaysAgainAndNotBefore) {
    CareSettings s = fixtureSettings();
    s.paint.releaseShowsHint = false;
    auto w = careWorld(s);
    ASSERT_TRUE(w->completeStep());  // from here on a release brings no hint back
    auto hint = w->child("hint_mc");
    auto tool = w->child("drawTool_2");
    w->downOn(*tool);
    w->move(tool->x() + 5, tool->y());
    w->up(tool->x() + 5, tool->y());
    w->seconds(0.5);
    ASSERT_FALSE(hint->visible());
    w->seconds(IdleHint::IdleSeconds - 0.8);
    EXPECT_FALSE(hint->visible());
    w->seconds(0.6);
    EXPECT_TRUE(hint->visible());
    // Held, the tool keeps the hint away however long the finger rests.
    w->downOn(*tool);
    w->seconds(IdleHint::IdleSeconds * 2);
    EXPECT_FALSE(hint->visible());
}

TEST(CareHint, TheFindStepsHintTapsAtAThingStillHiddenTheNextOneOnceOneIsFound) {
    auto w = careWorld(fixtureSettings(), 5);
    auto hint = w->child("hint_mc");
    auto first = w->child("clickItem_1"), second = w->child("clickItem_2");
    EXPECT_TRUE(hint->visible());
    EXPECT_TRUE(near(*hint, {first->x(), first->y()}));
    w->clickOn(*first);
    EXPECT_FALSE(hint->visible());
    w->seconds(IdleHint::IdleSeconds + 0.2);
    EXPECT_TRUE(hint->visible());
    EXPECT_TRUE(near(*hint, {second->x(), second->y()}));
}

TEST(CareHint, NoHintPlaysWhileAStepFinishes) {
    CareSettings s = fixtureSettings();
    s.bellAtCompletion = true;
    s.completionPauseSeconds = IdleHint::IdleSeconds * 2;  // a long wait after the task is done
    auto w = careWorld(s, 4);
    auto hint = w->child("hint_mc");
    w->clickOn(*w->child("clickTool_4"));
    w->seconds(IdleHint::IdleSeconds + 1);
    EXPECT_EQ(w->game().step(), 4);
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(w->game().idleHint().hasHint());
}

}  // namespace
}  // namespace pv::test
