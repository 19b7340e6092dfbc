// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ClearHorseEngine on the care fixture: registered and made from art, its garden scenery, its
// deliveries, the erase step and "done" that leaves at once without saving.
#include <gtest/gtest.h>

#include "activities/horse/ClearHorseEngine.h"
#include "kit/Data.h"
#include "support/CareWorld.h"

namespace pv::test {
namespace {

using activities::horse::ClearHorseEngine;

// The fixture with the garden pieces "holder_1" ... "holder_8" and "extra_2" on every frame (a
// 13-frame clip each), and the garden choices stored before the game starts.
CareWorldOptions withGarden(std::map<int, int> choices) {
    CareWorldOptions options;
    options.editArt = [choices](ArtLibrary& art) {
        KeyframeDef pieces;
        pieces.span = 6;
        auto piece = [&pieces](const std::string& name) {
            InstanceDef def;
            def.symbol = "Hint";
            def.name = name;
            pieces.instances.push_back(def);
        };
        for (int n = 1; n <= 8; ++n) piece("holder_" + std::to_string(n));
        piece("extra_2");
        LayerDef garden;
        garden.name = "garden";
        garden.keyframes.push_back(pieces);
        auto& layers = art.mutableSymbols()["CareGame"].layers;
        layers.insert(layers.begin() + 1, garden);
        for (auto [n, frame] : choices) Data::setEntry(Data::Table::Deco, std::size_t(n), frame);
    };
    return options;
}

int pieceFrame(CareWorld& w, const std::string& name) { return w.clip(name)->currentFrame(); }

TEST(ClearHorseEngine, TheSceneryShowsTheGardenChoicesStoredWhenTheGameStarts) {
    struct Case {
        const char* what;
        std::map<int, int> choices;
        std::map<std::string, int> shown;
    };
    const Case cases[] = {
        {"never decorated", {}, {{"holder_1", 1}, {"holder_2", 1}, {"holder_8", 1}, {"extra_2", 1}}},
        {"decorated",
         {{1, 4}, {2, 3}, {5, 2}, {8, 5}},
         {{"holder_1", 4}, {"holder_2", 3}, {"extra_2", 3}, {"holder_3", 1}, {"holder_5", 2}, {"holder_8", 5}}},
    };
    for (const Case& c : cases) {
        CareWorld w("ClearHorseEngine", withGarden(c.choices));
        for (const auto& [name, frame] : c.shown) EXPECT_EQ(pieceFrame(w, name), frame) << c.what << ": " << name;
        // Once, at creation: a later choice does not show, and the pieces keep theirs
        // through the steps.
        Data::setEntry(Data::Table::Deco, 1, 2);
        ASSERT_TRUE(w.completeStep()) << c.what;
        EXPECT_EQ(pieceFrame(w, "holder_1"), c.shown.at("holder_1")) << c.what;
        EXPECT_EQ(pieceFrame(w, "extra_2"), c.shown.at("extra_2")) << c.what;
    }
}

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
