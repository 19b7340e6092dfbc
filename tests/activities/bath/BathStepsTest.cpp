// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The bath on the shipped art: the tub, the item panel and its variants, the pouring tool, the
// paint steps' looks, the mini-game tool (on a test panel) and leaving.
#include <gtest/gtest.h>

#include "activities/bath/BathWorld.h"
#include "activities/bath/MinigamePanel.h"
#include "engine/art/ClassRegistry.h"
#include "engine/display/Stage.h"
#include "kit/Data.h"

namespace pv::test {
namespace {

using activities::bath::BathEngine;
using activities::bath::MinigamePanel;

// The next step is on screen 13.4 s after the tap on "fill", with no other input: the water
// runs, the step ends with the bell 11 s after the tap, and the transition follows.
TEST(BathTub, FillRunsTheWaterAndTheNextStepComesThirteenPointFourSecondsLater) {
    BathWorld w;
    auto water = w.clip("water");
    EXPECT_EQ(water->currentFrame(), 1);
    EXPECT_FALSE(water->isPlaying());
    w.tap("fill");
    EXPECT_TRUE(water->isPlaying());
    EXPECT_FALSE(w.child("hint_mc")->visible());
    EXPECT_EQ(w.plays("ShowerLongSound"), 1u);
    w.tap("fill");  // the handler is gone: once is enough
    EXPECT_EQ(w.plays("ShowerLongSound"), 1u);
    int elapsed = 3;  // frames since the tick of the first tap's click
    auto until = [&](int frame) {
        w.frames(frame - elapsed);
        elapsed = frame;
    };
    until(11 * 30 - 2);
    EXPECT_EQ(w.plays("Bell"), 0u);
    EXPECT_FALSE(w.child("hint_mc")->visible());  // the water runs by itself: no idle hint
    until(11 * 30 + 2);
    EXPECT_EQ(w.plays("Bell"), 1u);
    until(402 - 2);
    EXPECT_EQ(w.step(), 1);
    EXPECT_EQ(w.clip("water")->currentFrame(), w.clip("water")->totalFrames());
    until(402 + 2);
    EXPECT_EQ(w.step(), 2);
    EXPECT_EQ(w.child("hint_mc")->visible(), true);
    EXPECT_EQ(w.clip("hint_mc")->currentFrame(), 2);
}

TEST(BathTub, NextEndsTheStepOnce) {
    BathWorld w;
    ASSERT_TRUE(w.reach(2));
    w.tap("next");
    w.tap("next");
    EXPECT_EQ(w.plays("Bell"), 2u);  // the tub's and this one
    ASSERT_TRUE(w.waitForNextStep());
    EXPECT_EQ(w.step(), 3);
}

// The panel slides out over the first steps and in on step 4 (and not on step 7), always
// between the same two places; its buttons are the step's.
TEST(BathPanel, TheStepsSayWhetherThePanelShowsAndWhichButtonsItHolds) {
    BathWorld w;
    auto panel = w.child("panel");
    w.seconds(0.6);
    EXPECT_TRUE(w.game().panelHidden());
    const double hidden = panel->x();
    EXPECT_DOUBLE_EQ(w.child("panel_buttons")->x(), hidden);
    ASSERT_TRUE(w.reach(4));
    EXPECT_FALSE(w.game().panelHidden());
    w.seconds(0.6);
    EXPECT_DOUBLE_EQ(panel->x(), hidden - 400);
    EXPECT_DOUBLE_EQ(w.child("panel_buttons")->x(), hidden - 400);
    EXPECT_EQ(w.clip("panel_buttons")->currentFrame(), 1);
    ASSERT_TRUE(w.reach(7));
    EXPECT_TRUE(w.game().panelHidden());
    ASSERT_TRUE(w.reach(8));
    EXPECT_FALSE(w.game().panelHidden());
    EXPECT_EQ(w.clip("panel_buttons")->currentFrame(), 5);
    // A press while the panel is still sliding in sends it back out to the same place.
    w.downOn(*w.child("drawTool_8"));
    EXPECT_TRUE(w.game().panelHidden());
    w.seconds(0.6);
    EXPECT_DOUBLE_EQ(panel->x(), hidden);
}

// A choice shows on the tool, the target and the pouring; the next step's "under_1" and, on
// steps 7, 8, 10 and 11, its target picture show the previous step's choice, variant 1 when
// nothing was chosen.
TEST(BathPanel, TheChosenVariantShowsNowAndOnTheNextStep) {
    struct Case {
        const char* what;
        int choice;  // 0: none
        int expected;
    } cases[] = {{"variant 3 on step 6", 3, 3}, {"no choice on step 6", 0, 1}};
    for (const auto& c : cases) {
        BathWorld w;
        ASSERT_TRUE(w.reach(6)) << c.what;
        if (c.choice) w.choose(c.choice);
        EXPECT_EQ(w.game().itemInstance(), c.choice ? 2 * c.choice - 2 : 0) << c.what;
        EXPECT_EQ(w.clip("drawTool_6")->currentFrame(), 2 * c.expected - 1) << c.what;
        EXPECT_EQ(w.clip("myObj_6")->currentFrame(), c.expected) << c.what;
        ASSERT_TRUE(w.completeStep()) << c.what;
        EXPECT_EQ(w.game().previousItemInstance(), 2 * c.expected - 2) << c.what;
        EXPECT_EQ(w.game().itemInstance(), 0) << c.what;
        EXPECT_EQ(w.clip("myObj_7")->currentFrame(), c.expected) << c.what;
        EXPECT_EQ(w.clip("under_1")->currentFrame(), c.expected) << c.what;
        EXPECT_EQ(w.clip("drawTool_7")->currentFrame(), 1) << c.what;
    }
}

TEST(BathPanel, OnStepFourTheChoicePicksThePouringAnimation) {
    BathWorld w;
    ASSERT_TRUE(w.reach(4));
    w.choose(2);
    EXPECT_EQ(w.clip("animation")->currentFrame(), 2);
    EXPECT_EQ(w.clip("playAnimTool_4")->currentFrame(), 3);
    EXPECT_EQ(w.game().restingLook(), 3);
    EXPECT_EQ(w.game().workingLook(), 4);
}

// Pressing the tool before choosing: the panel slides away and the variant stays 1; the
// tool shows its working look from the press to the release.
TEST(BathPaint, PressingBeforeChoosingHidesThePanelAndKeepsVariantOne) {
    BathWorld w;
    ASSERT_TRUE(w.reach(9));
    w.seconds(0.6);
    auto panel = w.child("panel");
    const double home = panel->x();
    auto tool = w.clip("drawTool_9");
    w.downOn(*tool);
    EXPECT_TRUE(w.game().panelHidden());
    EXPECT_EQ(w.game().itemInstance(), 0);
    EXPECT_EQ(tool->currentFrame(), 2);
    w.move(640, 700);  // away from the zone: the look stays
    EXPECT_EQ(tool->currentFrame(), 2);
    w.seconds(0.6);
    EXPECT_DOUBLE_EQ(panel->x(), home + 400);
    w.up(640, 700);
    EXPECT_EQ(tool->currentFrame(), 1);
    EXPECT_TRUE(w.game().panelHidden());  // back only at the next step's start
    EXPECT_EQ(w.clip("loading")->currentFrame(), 1);
}

// The pouring tool, held over and away from the zone, released and grabbed again.
class PouringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.reach(4));
        tool = w.clip("playAnimTool_4");
        zone = w.child("hitZone")->boundsInStage();
    }
    ClipPtr anim() { return w.clip("animation")->childAs<Clip>("anim"); }
    // Grabs the tool and brings it to a point (the tool keeps its grab offset).
    void grabTo(double x, double y) {
        w.downOn(*tool);
        Point grab = w.rt().stage().pointer();
        w.move(x + grab.x - tool->x(), y + grab.y - tool->y());
    }
    void release() { w.up(w.rt().stage().pointer().x, w.rt().stage().pointer().y); }

    BathWorld w;
    ClipPtr tool;
    Rect zone;
};

TEST_F(PouringTest, OutsideTheZoneThePouringPausesWithItsSoundAndAGrabResumesIt) {
    grabTo(zone.x + 100, zone.y + 100);
    EXPECT_DOUBLE_EQ(tool->x(), zone.x + 100);
    w.frames(20);
    int reached = anim()->currentFrame();
    EXPECT_GE(reached, 20);
    EXPECT_EQ(w.clip("loading")->currentFrame(), reached * 100 / anim()->totalFrames());
    EXPECT_EQ(tool->currentFrame(), 2);
    w.move(zone.x - 150, zone.y + 100);
    w.frames(20);
    EXPECT_EQ(anim()->currentFrame(), reached);
    EXPECT_EQ(tool->currentFrame(), 1);
    EXPECT_TRUE(w.game().state().soundIsPlaying);
    EXPECT_EQ(w.playsOf("PouringSound").back().outcome, PlaybackRecord::Outcome::Playing);
    reached = anim()->currentFrame();
    release();
    EXPECT_TRUE(w.child("hint_mc")->visible());
    w.seconds(0.6);
    EXPECT_DOUBLE_EQ(tool->x(), w.game().state().originalToolPoint.x);
    EXPECT_EQ(anim()->currentFrame(), reached);
    grabTo(zone.x + 200, zone.y + 200);
    w.frames(3);
    EXPECT_EQ(anim()->currentFrame(), reached + 4);
    w.frames(anim()->totalFrames());
    EXPECT_EQ(w.clip("loading")->currentFrame(), 100) << "the bar is full when the pour ends";
    EXPECT_FALSE(tool->visible());
    EXPECT_EQ(w.game().state().currentTool, nullptr);
    EXPECT_EQ(w.plays("Bell"), 4u);  // one for each step so far
    ASSERT_TRUE(w.waitForNextStep());
    EXPECT_EQ(w.step(), 5);
}

TEST_F(PouringTest, ReleasedAboveTheToolLineTheToolStillComesBackAndCanBeGrabbedAgain) {
    grabTo(zone.x + 100, 100);
    w.frame();
    EXPECT_FALSE(tool->visible());
    release();
    w.seconds(0.6);
    EXPECT_TRUE(tool->visible());
    EXPECT_DOUBLE_EQ(tool->x(), w.game().state().originalToolPoint.x);
    EXPECT_DOUBLE_EQ(tool->y(), w.game().state().originalToolPoint.y);
    int before = anim()->currentFrame();
    grabTo(zone.x + 100, zone.y + 100);
    w.frames(5);
    EXPECT_GT(anim()->currentFrame(), before);
}

// A test mini-game: init() marks it started; end() announces "finished".
class TestMinigame final : public MinigamePanel {
public:
    using MinigamePanel::MinigamePanel;
    void init() override { ++started; }
    void end() { finish(); }
    int started = 0;
};

// Step 5 carries the mini-game tool (the paint tool renamed) and the test panel with the
// dimming layer; `withPanel` false leaves the panel out.
BathWorldOptions minigameOnStepFive(bool withPanel) {
    BathWorldOptions o;
    o.registerExtra = [](ClassRegistry& r) { r.add<TestMinigame>("TestMinigame"); };
    o.editArt = [withPanel](ArtLibrary& art) {
        auto& symbols = art.mutableSymbols();
        SymbolDef& panel = symbols["TestMinigameBox"];
        panel.id = "TestMinigameBox";
        panel.className = "TestMinigame";
        panel.layers = symbols["BathHitZone"].layers;
        SymbolDef& game = symbols["BathGame"];
        for (auto& layer : game.layers)
            for (auto& kf : layer.keyframes)
                for (auto& inst : kf.instances)
                    if (inst.name == "drawTool_5") inst.name = "minigameTool_5";
        LayerDef extra;
        KeyframeDef kf;
        kf.start = 5;
        InstanceDef overlay;
        overlay.symbol = "BathTranz";
        overlay.name = "overlay";
        overlay.visible = false;
        kf.instances.push_back(overlay);
        if (withPanel) {
            InstanceDef box;
            box.symbol = "TestMinigameBox";
            box.name = "minigame_panel";
            box.visible = false;
            kf.instances.push_back(box);
        }
        extra.keyframes.push_back(kf);
        game.layers.push_back(extra);
    };
    return o;
}

TEST(BathMinigame, TheToolOverTheZoneOpensThePanelWhoseFinishEndsTheStepOnce) {
    BathWorld w(minigameOnStepFive(true));
    ASSERT_TRUE(w.reach(5));
    auto tool = w.clip("minigameTool_5");
    ASSERT_EQ(w.game().state().currentTool, tool);
    auto panel = std::dynamic_pointer_cast<TestMinigame>(w.child("minigame_panel"));
    ASSERT_TRUE(panel);
    Rect zone = w.child("hitZone")->boundsInStage();
    w.downOn(*tool);
    EXPECT_EQ(tool->currentFrame(), 2);
    EXPECT_FALSE(w.child("hint_mc")->visible());
    Point grab = w.rt().stage().pointer();
    w.move(zone.x + 100 + grab.x - tool->x(), zone.y + 100 + grab.y - tool->y());
    std::size_t panelSounds = w.plays("PanelSound");
    w.seconds(0.9);
    EXPECT_FALSE(panel->visible());
    w.seconds(0.2);
    auto overlay = w.child("overlay");
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(overlay->visible());
    EXPECT_FALSE(overlay->mouseEnabled());
    EXPECT_LT(panel->scaleX(), 1);
    EXPECT_EQ(w.plays("PanelSound"), panelSounds + 1);
    EXPECT_EQ(panel->started, 0);
    w.seconds(1);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 1);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    EXPECT_EQ(panel->started, 1);
    panel->end();
    panel->end();  // a second announcement ends nothing more
    w.seconds(1.1);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 0);
    EXPECT_FALSE(tool->visible());
    EXPECT_FALSE(w.child("hint_mc")->visible());
    EXPECT_EQ(w.game().state().currentTool, nullptr);
    ASSERT_TRUE(w.waitForNextStep());
    EXPECT_EQ(w.step(), 6);
    w.seconds(5);
    EXPECT_EQ(w.step(), 6);
}

TEST(BathMinigame, ReleasedBeforeTheZoneTheToolReturnsOnItsRestingLook) {
    BathWorld w(minigameOnStepFive(true));
    ASSERT_TRUE(w.reach(5));
    auto tool = w.clip("minigameTool_5");
    w.downOn(*tool);
    w.move(640, 720);
    w.up(640, 720);
    EXPECT_EQ(tool->currentFrame(), 1);
    EXPECT_TRUE(w.child("hint_mc")->visible());
    w.seconds(0.6);
    EXPECT_DOUBLE_EQ(tool->x(), w.game().state().originalToolPoint.x);
    w.seconds(2);
    EXPECT_FALSE(w.child("minigame_panel")->visible());
}

TEST(BathMinigame, WithoutAPanelTheStepIsTracedAndEnds) {
    BathWorld w(minigameOnStepFive(false));
    ASSERT_TRUE(w.reach(5));
    auto tool = w.clip("minigameTool_5");
    Rect zone = w.child("hitZone")->boundsInStage();
    w.downOn(*tool);
    Point grab = w.rt().stage().pointer();
    w.move(zone.x + 100 + grab.x - tool->x(), zone.y + 100 + grab.y - tool->y());
    ASSERT_TRUE(w.waitForNextStep());
    EXPECT_EQ(w.step(), 6);
    EXPECT_TRUE(w.traced("bath: step 5 has \"minigameTool_5\" but no mini-game panel \"minigame_panel\"; the step ends"));
}

// "yes" in the middle of a step saves and leaves; nothing of the game acts afterwards.
TEST(BathLeaving, YesSavesAndLeavesWhileTheTubFills) {
    BathWorld w;
    w.tap("fill");
    w.tap("back");
    w.seconds(0.5);
    EXPECT_FALSE(w.stateSaved());
    w.click(*w.find("bath_mc/back_pannel/yes"));
    EXPECT_TRUE(w.stateSaved());
    auto root = w.findClip("/");
    EXPECT_EQ(root->currentLabel(), "loading");
    std::size_t bells = w.plays("Bell");
    w.seconds(15);
    EXPECT_EQ(w.plays("Bell"), bells);
    EXPECT_EQ(root->currentLabel(), "LS");
}

}  // namespace
}  // namespace pv::test
