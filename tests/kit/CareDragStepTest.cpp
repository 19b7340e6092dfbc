// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The drag step: picking up, delivering, returning, the tool line and completion.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "kit/CareFixtureGame.h"

namespace pv::test {
namespace {

// Plays the drag step through pointer events and frames, and reads the outcome from the game state
// and the named children. A press on the tool starts a drag, a move near an item attaches it, and
// a move near the target delivers what is attached, so the calls have to come in that order.
// Settings are changed before the world is built, because its construction hands them to the game.
// The arrow on a DragWorld reaches the CareWorld it owns, while the dot reaches the helpers
// declared here.
struct DragWorld {
    explicit DragWorld(CareSettings s = fixtureSettings()) : w(careWorld(s)) {}
    CareWorld& operator*() { return *w; }
    CareWorld* operator->() { return w.get(); }
    void pressTool() { w->downOn(*w->child("tool_1")); }
    // The tool must already be pressed. It takes two moves: the first brings the tool onto the
    // item, which picks it up, and the second carries it to the target at (1000, 600).
    void deliver(const char* item) {
        auto it = w->child(item);
        w->move(it->x(), it->y());
        w->move(1000, 600);
    }
    std::unique_ptr<CareWorld> w;
};

// With the items at x 480 and 520, a tool at 500 is 20 from both, so distance cannot decide and
// the higher number wins. The remembered point is the item's own place, 520, not the tool's 500.
TEST(CareDragStep, TheHighestNumberedItemInReachIsCarried) {
    DragWorld w;
    w->child("move_1_1")->setPosition(480, 400);
    w->child("move_1_2")->setPosition(520, 400);
    w.pressTool();
    EXPECT_FALSE(w->rt().stage().pointerVisible());
    w->move(500, 400);
    EXPECT_EQ(w->state().selectedMove, w->child("move_1_2"));
    EXPECT_DOUBLE_EQ(w->state().originalMovePoint.x, 520);
    w->move(700, 500);  // the item follows the tool
    EXPECT_DOUBLE_EQ(w->child("move_1_2")->x(), 700);
}

TEST(CareDragStep, ADeliveredItemIsLetGoTheStarsPlayAndTheCountRises) {
    DragWorld w;
    w.pressTool();
    w.deliver("move_1_1");
    auto item = w->child("move_1_1");
    EXPECT_FALSE(item->visible());
    EXPECT_DOUBLE_EQ(item->y(), 1500);
    EXPECT_EQ(w->state().currentIteration, 1);
    EXPECT_EQ(w->state().selectedMove, nullptr);
    EXPECT_TRUE(w->clip("stars")->isPlaying());
    EXPECT_EQ(w->plays("Bell"), 1);
}

TEST(CareDragStep, ATargetThatIsHiddenOffItsFirstFrameOrOutOfReachTakesNothing) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> spoil;
        double x;
    } cases[] = {
        {"hidden", [](Clip& t) { t.setVisible(false); }, 1000},
        {"on frame 2", [](Clip& t) { t.gotoAndStop(2); }, 1000},
        {"past its picture and the finger's margin", [](Clip&) {}, 1000 + 60 + Stage::HitMargin + 2},
    };
    for (const auto& c : cases) {
        DragWorld w;
        c.spoil(*w->clip("drop_1"));
        w.pressTool();
        w->move(400, 400);
        w->move(c.x, 600);
        w->frames(3);
        EXPECT_EQ(w->state().selectedMove, w->child("move_1_1")) << c.what;
        EXPECT_EQ(w->state().currentIteration, 0) << c.what;
    }
}

TEST(CareDragStep, ADropAnywhereOverTheTargetsPictureIsTaken) {
    // The target's picture is 120 x 120 around (1000, 600): its corners and a finger beside it.
    for (Point at : {Point{1058, 658}, Point{942, 545}, Point{1000 + 60 + Stage::HitMargin - 2, 600}}) {
        DragWorld w;
        w.pressTool();
        w->move(400, 400);
        w->move(at.x, at.y);
        EXPECT_EQ(w->state().currentIteration, 1) << at.x << "," << at.y;
    }
}

TEST(CareDragStep, ATapOnTheToolThenTapsOnAnItemAndOnTheTargetDeliverAsADragDoes) {
    DragWorld w;
    auto tool = w->child("tool_1");
    auto item = w->child("move_1_1");
    double scale = tool->scaleX();
    w->click(tool->x(), tool->y());
    EXPECT_FALSE(w->state().canSelectTool);  // picked up, and shown so
    EXPECT_GT(tool->scaleX(), scale);
    w->move(700, 300);  // a mouse moved with no button down carries nothing along
    EXPECT_DOUBLE_EQ(tool->x(), 200);
    w->click(item->x(), item->y());
    EXPECT_EQ(w->state().selectedMove, item);
    w->click(1000, 600);
    EXPECT_EQ(w->state().currentIteration, 1);
    EXPECT_FALSE(item->visible());
    // A tap where it does nothing puts the tool down: it flies home at its own size.
    w->click(600, 300);
    EXPECT_TRUE(w->state().canSelectTool);
    w->frames(12);
    EXPECT_DOUBLE_EQ(tool->x(), 200);
    EXPECT_DOUBLE_EQ(tool->scaleX(), scale);
}

TEST(CareDragStep, ReleasingACarryReturnsToolAndItemAndTheToolCanBeTakenAgainAtOnce) {
    DragWorld w;
    auto tool = w->child("tool_1");
    auto item = w->child("move_1_1");
    w.pressTool();
    w->move(400, 400);
    w->move(700, 500);
    w->up(-20, 500);  // on the letterbox bar: the carry ends as on the stage
    EXPECT_TRUE(w->rt().stage().pointerVisible());
    EXPECT_TRUE(w->state().canSelectTool);
    w->frames(4);
    w->downOn(*tool);  // during the 0.3 s return: taken up where it is
    EXPECT_FALSE(w->state().canSelectTool);
    w->frames(2);
    EXPECT_EQ(w->state().selectedMove, nullptr);  // the item flying home is not caught on the way
    w->move(tool->x() + 40, tool->y());
    w->up(tool->x(), tool->y());
    w->frames(10);
    EXPECT_DOUBLE_EQ(tool->x(), 200);
    EXPECT_DOUBLE_EQ(tool->y(), 600);
    EXPECT_DOUBLE_EQ(item->x(), 400);
    EXPECT_DOUBLE_EQ(item->y(), 400);
    EXPECT_TRUE(item->visible());
    EXPECT_TRUE(w->state().canSelectTool);
    EXPECT_EQ(w->state().selectedMove, nullptr);
    EXPECT_TRUE(w->child("hint_mc")->visible());
    w.pressTool();  // back at rest, it takes presses again
    EXPECT_FALSE(w->state().canSelectTool);
}

TEST(CareDragStep, AboveTheToolLineToolItemAndCursorVanishAndDeliveriesStillCount) {
    DragWorld w;
    w->child("drop_1")->setPosition(1000, 100);
    w.pressTool();
    w->move(400, 400);
    auto tool = w->child("tool_1");
    auto cursor = w->child("cursor");
    EXPECT_TRUE(tool->visible());
    EXPECT_TRUE(cursor->visible());
    w->move(1000, 100);
    EXPECT_FALSE(tool->visible());
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(w->state().currentIteration, 1);
    // The line lies at y 175: 174 still hides the tool, and 175 itself already shows it.
    w->move(600, 174);
    EXPECT_FALSE(tool->visible());
    w->move(600, 175);
    EXPECT_TRUE(tool->visible());
    EXPECT_TRUE(cursor->visible());
}

// The time to the next step is the pause, the fade and one more second: 1 + 0.4 + 1 = 2.4 in the
// first case and 0 + 0.5 + 1 = 1.5 in the second.
TEST(CareDragStep, TheLastDeliveryEndsTheStepAndTheNextStepFollowsAfterTheTransition) {
    struct Case {
        const char* what;
        bool bell;
        double pause, fade, onScreen;
    } cases[] = {
        {"bell, a pause, a 0.4 s fade", true, 1, 0.4, 2.4},
        {"the transition at once", false, 0, 0.5, 1.5},
    };
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.bellAtCompletion = c.bell;
        s.completionPauseSeconds = c.pause;
        s.fadeSeconds = c.fade;
        // Deliveries are silenced so that a counted bell can only come from the completion.
        s.deliverySound = nullptr;
        DragWorld w(s);
        auto tool = w->child("tool_1");
        w.pressTool();
        w.deliver("move_1_1");
        w.deliver("move_1_2");
        EXPECT_FALSE(tool->visible()) << c.what;
        EXPECT_EQ(w->state().currentTool, nullptr) << c.what;
        EXPECT_EQ(w->state().currentMoveNr, 2) << c.what;
        EXPECT_TRUE(w->rt().stage().pointerVisible()) << c.what;
        EXPECT_EQ(w->plays("Bell"), c.bell ? 1 : 0) << c.what;
        // At 30 frames a second this gives 72 and 45. The step is checked two frames before that
        // moment and one frame after it, which leaves a little room for rounding.
        int frames = int(c.onScreen * 30);
        w->frames(frames - 2);
        EXPECT_EQ(w->game().step(), 1) << c.what;
        EXPECT_TRUE(w->child("tranz_mc")->visible()) << c.what;
        // It covers the stage but takes no pointer: input goes on beneath it.
        EXPECT_EQ(w->rt().stage().hitObject(60, 60), w->child("back")) << c.what;
        w->frames(3);
        EXPECT_EQ(w->game().step(), 2) << c.what;
        EXPECT_TRUE(w->state().endMove) << c.what;
        EXPECT_NE(w->child("drawTool_2"), nullptr) << c.what;
        w->seconds(c.fade + 0.1);
        EXPECT_FALSE(w->child("tranz_mc")->visible()) << c.what;
    }
}

// The same opacity rule covers both halves: an item at 0.5 is passed over, and a delivered one
// left at 0.97 is no longer fully opaque, so the tool cannot pick it up again.
TEST(CareDragStep, OnlyFullyOpaqueItemsArePickedAndDeliveredOnesStayFaded) {
    CareSettings s = fixtureSettings();
    s.pickOnlyOpaqueItems = true;
    s.pickSound = &Sounds::pinsClick;
    s.delivery = CareSettings::Delivery::LeaveFaded;
    s.deliverySound = &Sounds::sparkle;
    DragWorld w(s);
    w->child("move_1_2")->setAlpha(0.5);
    w.pressTool();
    w->move(600, 400);
    EXPECT_EQ(w->state().selectedMove, nullptr);
    w.deliver("move_1_1");
    auto item = w->child("move_1_1");
    EXPECT_TRUE(item->visible());
    EXPECT_DOUBLE_EQ(item->alpha(), 0.97);
    EXPECT_DOUBLE_EQ(item->x(), 1000);
    EXPECT_EQ(w->plays("PinsSound"), 1);
    EXPECT_EQ(w->plays("SparkleSound"), 1);
    w->move(1001, 600);  // right over the delivered item
    w->frames(2);
    EXPECT_EQ(w->state().selectedMove, nullptr);
}

}  // namespace
}  // namespace pv::test
