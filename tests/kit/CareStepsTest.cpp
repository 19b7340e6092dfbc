// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The alpha, click-tool and find steps, the final button, containment matching and leaving.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "kit/CareFixtureGame.h"

namespace pv::test {
namespace {

// A copy of a step's child, under another name, added on top of the step (above its tool).
std::function<void(ArtLibrary&)> copyOnTop(int step, const std::string& of, const std::string& name, double x) {
    return [=](ArtLibrary& art) {
        auto& layers = art.mutableSymbols()["CareGame"].layers;
        InstanceDef copy;
        for (auto& kf : layers[1].keyframes)
            for (auto& inst : kf.instances)
                if (kf.start == step && inst.name == of) copy = inst;
        copy.name = name;
        copy.x = x;
        for (auto& kf : layers[2].keyframes)
            if (kf.start == step) kf.instances.push_back(copy);
    };
}

std::function<void(ArtLibrary&)> rename(const std::string& from, const std::string& to) {
    return [=](ArtLibrary& art) {
        for (auto& layer : art.mutableSymbols()["CareGame"].layers)
            for (auto& kf : layer.keyframes)
                for (auto& inst : kf.instances)
                    if (inst.name == from) inst.name = to;
    };
}

// Rubs the held alpha tool over a point until the item there is in (or `moves` run out).
void rub(CareWorld& w, const DisplayObject& item, int moves) {
    for (int i = 0; i < moves && item.alpha() < 1; ++i) w.move(item.x() + (i % 2), item.y());
}

TEST(CareAlphaStep, RubbingFadesTheItemsBelowTheToolInAndTheirPartnersOut) {
    // A show item stacked above the tool is counted but not waited for.
    auto w = careWorld(fixtureSettings(), 3, copyOnTop(3, "showItem_2", "showItem_3", 900));
    EXPECT_EQ(w->state().moveIteration, 3);
    EXPECT_EQ(w->state().totalIteration, 2);
    auto show = w->child("showItem_1");
    auto hide = w->child("hideItem_1");
    EXPECT_DOUBLE_EQ(show->alpha(), 0);
    w->downOn(*w->child("alphaTool_3"));
    w->move(300, 400);
    EXPECT_NEAR(show->alpha(), 0.005, 1e-3);
    EXPECT_NEAR(hide->alpha(), 0.995, 1e-3);
    EXPECT_EQ(w->clip("alphaTool_3")->currentFrame(), 2);
    rub(*w, *show, 200);
    EXPECT_DOUBLE_EQ(show->alpha(), 1);
    EXPECT_DOUBLE_EQ(hide->alpha(), 0);
    EXPECT_EQ(w->state().totalIteration, 1);
    EXPECT_NE(w->state().currentTool, nullptr);
    rub(*w, *w->child("showItem_2"), 200);
    EXPECT_EQ(w->state().totalIteration, 0);
    EXPECT_EQ(w->state().currentTool, nullptr);
    EXPECT_FALSE(w->child("alphaTool_3")->visible());
    EXPECT_TRUE(w->rt().stage().pointerVisible());
    EXPECT_DOUBLE_EQ(w->child("showItem_3")->alpha(), 0);
}

TEST(CareAlphaStep, ReleasingStopsTheRubbingShowsTheHintAndReturnsTheTool) {
    auto w = careWorld(fixtureSettings(), 3);
    auto tool = w->child("alphaTool_3");
    auto show = w->child("showItem_1");
    w->downOn(*tool);
    EXPECT_FALSE(w->child("hint_mc")->visible());
    EXPECT_FALSE(tool->mouseEnabled());
    rub(*w, *show, 10);
    double alpha = show->alpha();
    w->up(300, 400);
    EXPECT_TRUE(w->child("hint_mc")->visible());
    EXPECT_TRUE(tool->mouseEnabled());
    w->move(301, 400);
    EXPECT_DOUBLE_EQ(show->alpha(), alpha);
    EXPECT_TRUE(w->state().canSelectTool);  // at once: never a dead tool
    w->frames(10);
    EXPECT_DOUBLE_EQ(tool->x(), 200);
}

TEST(CareClickToolStep, ATapSendsTheToolDownAndThenTheStepEnds) {
    auto w = careWorld(fixtureSettings(), 4);
    auto tool = w->child("clickTool_4");
    EXPECT_EQ(w->state().currentTool, tool);
    w->clickOn(*tool);
    w->frames(5);
    w->click(tool->x(), tool->y());  // a second tap changes nothing
    w->seconds(0.5);
    EXPECT_DOUBLE_EQ(tool->y(), 1500);
    EXPECT_EQ(w->state().currentTool, nullptr);
    EXPECT_TRUE(w->child("tranz_mc")->visible());
    w->seconds(1.6);
    EXPECT_EQ(w->game().step(), 5);
}

TEST(CareFindStep, EachHiddenItemIsFoundOnceAndTheLastStartsTheTransition) {
    auto w = careWorld(fixtureSettings(), 5);
    EXPECT_EQ(w->state().moveIteration, 2);
    auto anim = w->clip("anim_mc");
    w->click(300, 300);
    EXPECT_EQ(w->state().moveIteration, 1);
    EXPECT_EQ(w->plays("Poc"), 1);
    EXPECT_DOUBLE_EQ(anim->x(), 300);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(w->child("hint_mc")->visible());
    w->click(300, 300);
    EXPECT_EQ(w->state().moveIteration, 1);
    EXPECT_EQ(w->plays("Poc"), 1);
    EXPECT_FALSE(w->child("tranz_mc")->visible());
    w->click(900, 300);
    EXPECT_EQ(w->state().moveIteration, 0);
    EXPECT_TRUE(w->child("tranz_mc")->visible());
    w->seconds(1.6);
    EXPECT_EQ(w->game().step(), 6);
}

TEST(CareFinalStep, TheFanfarePlaysAtOnceAndDoneLeavesOnceAsTheGameSays) {
    struct Case {
        const char* what;
        bool saves;
        double delay;
    } cases[] = {{"saves and leaves at once", true, 0}, {"leaves after a second, no save", false, 1}};
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.doneSaves = c.saves;
        s.doneDelaySeconds = c.delay;
        auto w = careWorld(s, 6);
        EXPECT_EQ(w->plays("Bell"), 1) << c.what;
        EXPECT_TRUE(w->root().childAs<Clip>("rewardAnim")->isPlaying()) << c.what;
        w->click(640, 400);
        if (c.delay > 0) {
            w->click(640, 400);
            EXPECT_EQ(w->root().currentLabel(), "game") << c.what;
            w->seconds(c.delay);
        }
        EXPECT_EQ(w->root().currentLabel(), "loading") << c.what;
        EXPECT_EQ(w->plays("ButtonSound"), 1) << c.what;
        EXPECT_EQ(w->stateSaved(), c.saves) << c.what;
    }
}

TEST(CareScan, NamesMatchByContainment) {
    auto edit = [](ArtLibrary& art) {
        rename("tool_1", "tool_12")(art);  // the drag tool of a step 12 also matches on step 1
        rename("done", "well_done_btn")(art);
    };
    auto w = careWorld(fixtureSettings(), 1, edit);
    EXPECT_EQ(w->state().currentTool, w->child("tool_12"));
    w->downOn(*w->child("tool_12"));
    EXPECT_FALSE(w->state().canSelectTool);

    auto last = careWorld(fixtureSettings(), 6, edit);
    EXPECT_EQ(last->plays("Bell"), 1);
    last->click(640, 400);
    EXPECT_EQ(last->root().currentLabel(), "loading");
}

// A hint that follows the step takes no pointer, its pictures neither: here the hint holds a
// clip of its own (a pointing hand) over the sparkle of step 1, which a press reaches.
TEST(CareHint, AHintFollowingTheStepLetsEveryPressThrough) {
    auto handInHint = [](ArtLibrary& art) {
        InstanceDef hand;
        hand.symbol = "Item";
        hand.name = "hand";
        hand.x = 1000 - 640;  // over "stars" at (1000, 600); the hint sits at (640, 120)
        hand.y = 600 - 120;
        art.mutableSymbols()["Hint"].layers[0].keyframes[0].instances.push_back(hand);
    };
    CareSettings s = fixtureSettings();
    s.hintFollowsStep = true;
    auto w = careWorld(s, 1, handInHint);
    EXPECT_EQ(w->rt().stage().hitObject(1000, 600), w->child("stars"));
}

// "yes" on the leave-game panel saves and leaves at any step; nothing of the game acts later.
TEST(CareLeaving, YesSavesAndLeavesAndNothingOfTheGameActsAfterwards) {
    auto w = careWorld(fixtureSettings(), 2);
    w->downOn(*w->child("drawTool_2"));
    w->move(420, 220);  // the tool sound is playing
    EXPECT_EQ(w->plays("ShowerSound"), 1);
    w->up(420, 220);    // the tool is on its way back
    w->click(60, 60);
    w->seconds(0.4);
    w->click(640 - 120, 400);
    EXPECT_EQ(w->root().currentLabel(), "loading");
    EXPECT_TRUE(w->stateSaved());
    auto toolSound = [&] {
        for (const auto& r : w->sound().records())
            if (r.asset == "ShowerSound") return r.outcome;
        return PlaybackRecord::Outcome::Stopped;
    };
    EXPECT_EQ(toolSound(), PlaybackRecord::Outcome::Playing);  // it plays to its end
    w->seconds(3);
    EXPECT_EQ(toolSound(), PlaybackRecord::Outcome::Ended);
    EXPECT_EQ(w->plays("ShowerSound"), 1);
    EXPECT_TRUE(w->rt().stage().pointerVisible());
}

}  // namespace
}  // namespace pv::test
