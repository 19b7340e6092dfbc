// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BathEngine on the care fixture: registered and made from art, its hint, step completion,
// painting every tick with progress, and "done" that saves.
#include <gtest/gtest.h>

#include "activities/bath/BathEngine.h"
#include "support/CareWorld.h"

namespace pv::test {
namespace {

using activities::bath::BathEngine;

TEST(BathEngine, TheHintShowsEachStepsFrameAndEachStepEndsWithTheBell) {
    CareWorld w("BathEngine");
    ASSERT_TRUE(dynamic_cast<BathEngine*>(&w.game()));
    auto hint = w.clip("hint_mc");
    EXPECT_EQ(hint->currentFrame(), 1);
    EXPECT_TRUE(hint->visible());
    EXPECT_FALSE(hint->mouseEnabled());
    int bells = w.plays("Bell");
    ASSERT_TRUE(w.completeStep());
    EXPECT_EQ(w.plays("Bell"), bells + 1);
    EXPECT_EQ(w.clip("hint_mc")->currentFrame(), 2);
    EXPECT_FALSE(w.state().endMove);
}

TEST(BathEngine, ThePaintStepStrokesEveryTickAndShowsItsProgress) {
    CareWorld w("BathEngine");
    ASSERT_TRUE(w.completeStep());
    auto tool = w.clip("drawTool_2");
    EXPECT_EQ(w.game().paintStep().brushColor(), 0x3366CCu);
    w.downOn(*tool);
    EXPECT_EQ(tool->currentFrame(), 2);  // the working look from the press on
    w.move(550, 350);
    w.frames(3);  // held still, the stroke goes on
    auto progress = w.clip("loading");
    EXPECT_GT(progress->currentFrame(), 1);
    EXPECT_EQ(w.clip("myObj_2")->mask(), w.child("draw_holder_2"));  // step 2 reveals
    w.up(550, 350);
    EXPECT_EQ(tool->currentFrame(), 1);
}

// A step's end to the next step on screen: the bell, 1 s, then 1 s and a 0.4 s fade.
TEST(BathEngine, TheNextStepIsOnScreenTwoPointFourSecondsAfterAStepEnds) {
    CareWorld w("BathEngine");
    w.downOn(*w.child("tool_1"));
    for (const char* item : {"move_1_1", "move_1_2"}) {
        w.move(w.child(item)->x(), w.child(item)->y());
        w.move(1000, 600);
    }
    EXPECT_EQ(w.state().currentTool, nullptr);
    w.frames(70);
    EXPECT_EQ(w.game().step(), 1);
    w.frames(4);
    EXPECT_EQ(w.game().step(), 2);
}

TEST(BathEngine, DoneSavesAndLeavesAtOnce) {
    CareWorld w("BathEngine");
    for (int step = 1; step <= 5; ++step) ASSERT_TRUE(w.completeStep()) << step;
    w.clickOn(*w.child("done"));
    EXPECT_EQ(w.root().currentLabel(), "loading");
    EXPECT_TRUE(w.stateSaved());
}

}  // namespace
}  // namespace pv::test
