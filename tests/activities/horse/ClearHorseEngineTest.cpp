// ClearHorseEngine on the care fixture: registered and made from art, its deliveries, the
// erase step and "done" that leaves at once without saving.
#include <gtest/gtest.h>

#include "activities/horse/ClearHorseEngine.h"
#include "support/CareWorld.h"

namespace pv::test {
namespace {

using activities::horse::ClearHorseEngine;

TEST(ClearHorseEngine, DeliveredItemsAreParkedWithTheBellAndTheNextStepFollowsInOnePointFiveSeconds) {
    CareWorld w("ClearHorseEngine");
    ASSERT_TRUE(dynamic_cast<ClearHorseEngine*>(&w.game()));
    w.downOn(*w.child("tool_1"));
    w.move(400, 400);
    w.move(1000, 600);
    auto item = w.child("move_1_1");
    EXPECT_FALSE(item->visible());
    EXPECT_DOUBLE_EQ(item->y(), 1500);
    EXPECT_EQ(w.plays("Bell"), 1);
    w.move(600, 400);
    w.move(1000, 600);
    EXPECT_EQ(w.plays("Bell"), 2);  // no bell of its own for the step's end
    w.frames(43);
    EXPECT_EQ(w.game().step(), 1);
    w.frames(4);
    EXPECT_EQ(w.game().step(), 2);
    EXPECT_TRUE(w.state().endMove);
}

TEST(ClearHorseEngine, StepTwoErasesWithTheReleaseOnTheStage) {
    CareWorld w("ClearHorseEngine");
    ASSERT_TRUE(w.completeStep());
    auto layer = w.clip("myObj_2")->child("draw_holder_2");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->blendMode(), BlendMode::Erase);
    auto tool = w.clip("drawTool_2");
    w.downOn(*tool);
    w.up(1270, 790);  // anywhere on the stage
    EXPECT_TRUE(w.child("hint_mc")->visible());  // the horse brings the hint back at once
    EXPECT_TRUE(tool->mouseEnabled());
}

TEST(ClearHorseEngine, DoneLeavesAtOnceWithoutSaving) {
    CareWorld w("ClearHorseEngine");
    for (int step = 1; step <= 5; ++step) ASSERT_TRUE(w.completeStep()) << step;
    w.clickOn(*w.child("done"));
    EXPECT_EQ(w.root().currentLabel(), "loading");
    EXPECT_FALSE(w.stateSaved());
}

}  // namespace
}  // namespace pv::test
