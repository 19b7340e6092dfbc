// ClearPet on the care fixture: registered and made from art, its pick-up rule, the wider
// brush, the hint after the first step, and "done" after a second, once.
#include <gtest/gtest.h>

#include "activities/pet/ClearPet.h"
#include "support/CareWorld.h"

namespace pv::test {
namespace {

using activities::pet::ClearPet;

TEST(ClearPet, OnlyOpaqueItemsArePickedAndDeliveredOnesStayAtNinetySevenPercent) {
    CareWorld w("ClearPet");
    ASSERT_TRUE(dynamic_cast<ClearPet*>(&w.game()));
    w.downOn(*w.child("tool_1"));
    w.move(400, 400);
    EXPECT_EQ(w.plays("PinsSound"), 1);
    w.move(1000, 600);
    EXPECT_DOUBLE_EQ(w.child("move_1_1")->alpha(), 0.97);
    EXPECT_TRUE(w.child("move_1_1")->visible());
    EXPECT_EQ(w.plays("SparkleSound"), 1);
    w.frames(3);
    EXPECT_EQ(w.state().selectedMove, nullptr);  // never picked again where it lies
}

TEST(ClearPet, AfterTheFirstStepAReleasedPaintToolNoLongerBringsTheHintBack) {
    CareWorld w("ClearPet");
    ASSERT_TRUE(w.completeStep());
    EXPECT_TRUE(w.state().endMove);
    EXPECT_EQ(w.game().settings().paint.brushWidth, 125);
    auto hint = w.child("hint_mc");
    w.downOn(*w.child("drawTool_2"));
    w.move(550, 350);
    w.up(550, 350);
    w.frames(12);
    EXPECT_FALSE(hint->visible());
}

TEST(ClearPet, DoneLeavesAfterASecondOnceWithoutSaving) {
    CareWorld w("ClearPet");
    for (int step = 1; step <= 5; ++step) ASSERT_TRUE(w.completeStep()) << step;
    auto done = w.child("done");
    w.clickOn(*done);
    w.clickOn(*done);
    w.frames(20);
    EXPECT_EQ(w.root().currentLabel(), "game");
    w.frames(12);
    EXPECT_EQ(w.root().currentLabel(), "loading");
    EXPECT_EQ(w.plays("ButtonSound"), 1);
    EXPECT_FALSE(w.stateSaved());
}

}  // namespace
}  // namespace pv::test
