// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The care games' tools, where they wait for the child on every step of the shipped art, lie
// wholly on the stage: a tool half off the edge is half out of a finger's reach.
#include <gtest/gtest.h>

#include <string>

#include "engine/art/ArtModel.h"
#include "engine/display/Stage.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

bool isTool(const std::string& name) {
    return name == "tool_1" || name.rfind("drawTool_", 0) == 0 || name.rfind("playAnimTool_", 0) == 0 ||
           name.rfind("minigameTool_", 0) == 0;
}

TEST(CareToolsArt, EveryToolRestsWhollyOnTheStage) {
    World w;
    std::string error;
    ASSERT_TRUE(w.loadShippedArt(&error)) << error;
    int tools = 0;
    for (const char* game : {"BathGame", "HorseGame", "PetGame"}) {
        const SymbolDef* symbol = w.rt().art().find(game);
        ASSERT_TRUE(symbol) << game;
        for (const LayerDef& layer : symbol->layers) {
            for (const KeyframeDef& key : layer.keyframes) {
                for (const InstanceDef& placed : key.instances) {
                    if (!isTool(placed.name)) continue;
                    ++tools;
                    DisplayObjectPtr tool = w.rt().instantiate(placed.symbol);
                    ASSERT_TRUE(tool) << placed.symbol;
                    tool->setPosition(placed.x, placed.y);
                    tool->setScaleX(placed.scaleX);
                    tool->setScaleY(placed.scaleY);
                    tool->setRotation(placed.rotation);
                    Rect b = tool->getBounds(nullptr);
                    SCOPED_TRACE(std::string(game) + " frame " + std::to_string(key.start) + " " + placed.name);
                    EXPECT_GE(b.x, 0);
                    EXPECT_GE(b.y, 0);
                    EXPECT_LE(b.x + b.width, Stage::Width);
                    EXPECT_LE(b.y + b.height, Stage::Height);
                }
            }
        }
    }
    EXPECT_GT(tools, 20);
}

}  // namespace
}  // namespace pv::test
