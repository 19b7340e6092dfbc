// The bath on the shipped art: the tub, the item panel and its variants, the pouring tool, the
// paint steps' looks and the mini-game tool.
#include <gtest/gtest.h>

#include "activities/bath/BathWorld.h"
#include "engine/display/Stage.h"

namespace pv::test {
namespace {

TEST(BathPanel, PressingTheToolAfterChoosingPaintsInTheChosenVariant) {
    BathWorld w;
    ASSERT_TRUE(w.reach(6));
    w.choose(3);
    auto tool = w.clip("drawTool_6");
    EXPECT_EQ(tool->currentFrame(), 5);
    Rect b = tool->boundsInStage();
    EXPECT_EQ(w.rt().stage().hitObject(b.x + b.width / 2, b.y + b.height / 2), tool);
    w.downOn(*tool);
    EXPECT_FALSE(w.rt().stage().pointerVisible());
    EXPECT_FALSE(w.child("hint_mc")->visible());
    EXPECT_EQ(w.game().itemInstance(), 4);
    EXPECT_EQ(tool->currentFrame(), 6);
}

}  // namespace
}  // namespace pv::test
