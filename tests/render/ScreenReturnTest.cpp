// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A screen left for another and come back to: its art drawings and texts, shared by key with
// any new instance of the same art, outlive the idle rule within an allowance of two stages'
// worth, the last used first, and the places a moving panel passed through do not take it.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestUtil.h"

namespace pv {
namespace {

// A fresh instance of a screen's art: `boards` full-stage boards behind a few small pictures
// and a caption, each art shape keyed as the art loader keys them.
ContainerPtr screenArt(const std::string& name, int boards) {
    auto screen = std::make_shared<Container>();
    for (int i = 0; i < boards; ++i) {
        auto board = test::rect(0, 0, 1280, 800, 0x336699 + std::uint32_t(i) * 0x10, 0.5);
        board->setArtKey(name + "Board#" + std::to_string(i) + "#1");
        screen->addChild(board);
    }
    for (int i = 0; i < 4; ++i) {
        auto egg = std::make_shared<Shape>();
        egg->graphics().lineStyle(4, 0x442200);
        egg->graphics().beginFill(0xFFAA00 + std::uint32_t(i));
        egg->graphics().drawEllipse(0, 0, 120, 160);
        egg->graphics().endFill();
        egg->setArtKey(name + "Egg#" + std::to_string(i) + "#1");
        egg->setPosition(200 + 220 * i, 240);
        screen->addChild(egg);
    }
    auto caption = std::make_shared<TextField>();
    caption->setText(name + " eggs");
    caption->setFontSize(40);
    caption->setPosition(500, 40);
    screen->addChild(caption);
    return screen;
}

TEST(ScreenReturn, AScreenComeBackToFindsItsDrawingsWithinTheAllowance) {
    struct Case {
        const char* what;
        int boards;          // full-stage boards on the screen left
        bool panelMoves;     // the other screen's panel slides in by fractions of a pixel
        bool eggPressed;     // an egg nudged as it is pressed, in the last frames before leaving
        bool ready;          // nothing is rasterised when the screen comes back
    } cases[] = {
        {"a screen with one board", 1, false, false, true},
        {"after a panel slid in over the other screen", 1, true, false, true},
        {"an egg pressed as the screen was left", 1, false, true, true},
        {"three boards: beyond two stages' worth", 3, false, false, false},
    };
    for (const Case& c : cases) {
        test::StageView view;
        auto shelf = screenArt("Shelf", c.boards);
        view.stage.addChild(shelf);
        for (int i = 0; i < 6; ++i) view.render();
        if (c.eggPressed) {
            auto egg = shelf->childAt(std::size_t(c.boards));
            egg->setX(egg->x() + 0.5);
            for (int i = 0; i < 2; ++i) view.render();
        }

        // The other screen, for well past the idle rule's 90 frames.
        view.stage.removeChildAt(0);
        auto other = screenArt("Work", 0);
        // A panel most of the stage's size, sliding in over it.
        auto panel = screenArt("Panel", 0);
        auto panelBoard = test::rect(0, 0, 900, 600, 0xEEDDCC);
        panelBoard->setArtKey("PanelBoard#0#1");
        panel->addChildAt(panelBoard, 0);
        other->addChild(panel);
        view.stage.addChild(other);
        for (int i = 0; i < 200; ++i) {
            if (c.panelMoves && i < 40) panel->setX(300 - 7.3 * i);
            view.render();
        }

        // Back: a new instance of the same art.
        view.stage.removeChildAt(0);
        view.stage.addChild(screenArt("Shelf", c.boards));
        view.render();
        if (c.ready) EXPECT_EQ(view.stats().rasterised, 0) << c.what;
        else EXPECT_GE(view.stats().rasterised, 1) << c.what;
    }
}

}  // namespace
}  // namespace pv
