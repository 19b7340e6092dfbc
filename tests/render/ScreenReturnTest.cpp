// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A screen left for another and come back to: its art drawings and texts, shared by key with
// any new instance of the same art, outlive the idle rule within an allowance of two stages'
// worth, the last used first, and the places a moving panel passed through do not take it.
// A screen hidden under a game played over it stays first among them while it is there.
#include <gtest/gtest.h>

#include <string>

#include "PixelTestUtil.h"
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

// A screen covered by a game played over it (a dress-up room under its catch game): while the
// game lasts, well past the idle rule, the pictures it shows come and go, more than two stages'
// worth. When the game goes the screen's drawing is there, made before the game; the root's
// picture under both, which the screen hid, was never made or gives way to it. A screen left
// for another comes back to its drawing too: the root's picture, hidden under one screen and
// then under the other, no longer counts as hidden by the cover that hid it.
TEST(ScreenReturn, AScreenUnderAGameFindsItsDrawingWhenTheGameGoes) {
    auto art = [](double x, double y, double w, double h, std::uint32_t rgb, const std::string& key) {
        auto s = test::rect(x, y, w, h, rgb);
        s->setArtKey(key);
        return s;
    };
    struct Case {
        const char* what;
        bool rootShownFirst;  // the root's picture was made before the room hid it
        bool roomLeft;        // the game is another screen in place of the room, not over it
    } cases[] = {
        {"a game over the room", false, false},
        {"a game over the room, the root's picture shown before", true, false},
        {"the room left for another screen, the root's picture hidden under both", true, true},
    };
    for (const Case& c : cases) {
        test::StageView view;
        // The root's picture, larger than the stage: with the room's, more than the allowance.
        view.stage.addChild(art(-160, 0, 1600, 800, 0x88CCFF, "Root#0#1"));
        if (c.rootShownFirst) view.render();
        auto screen = std::make_shared<Container>();
        screen->addChild(art(0, 0, 1280, 800, 0xFFEEDD, "Room#0#1"));
        view.stage.addChild(screen);
        for (int i = 0; i < 3; ++i) view.render();

        auto game = std::make_shared<Container>();
        game->addChild(art(0, 0, 1280, 800, 0x99DD66, "Field#0#1"));
        if (c.roomLeft) view.stage.removeChild(screen.get()), view.stage.addChild(game);
        else screen->addChild(game);
        for (int frame = 0; frame < 240; ++frame) {
            // Over the room, a new picture every ten frames, gone after it: 24 of 0.8 MB.
            if (!c.roomLeft && frame % 10 == 0) {
                if (game->numChildren() > 1) game->removeChildAt(1);
                game->addChild(art(100 + frame, 200, 500, 400, 0x3366FF + std::uint32_t(frame), "Thing#" + std::to_string(frame) + "#1"));
            }
            view.render();
        }
        // The allowance holds: beyond it, the field and the pictures of the last 90 frames.
        const std::size_t stage = std::size_t(1280) * 800 * 4, thing = std::size_t(500) * 400 * 4;
        EXPECT_LE(view.stats().cacheBytes, (stage + 10 * thing) * 103 / 100 + 2 * stage) << c.what;

        if (c.roomLeft) view.stage.removeChild(game.get()), view.stage.addChild(screen);
        else screen->removeChild(game.get());
        view.render();
        EXPECT_EQ(view.stats().rasterised, 0) << c.what;
        Surface fresh = Surface::argb(1280, 800);
        Renderer().render(view.stage, fresh.get());
        EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get())) << c.what;
    }
}

}  // namespace
}  // namespace pv
