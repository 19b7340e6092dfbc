// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// What the retained renderer does not draw again: a panel that scales or turns as a whole is
// drawn from one drawing of it at rest while it animates and sharp when it stops; a group
// that only fades or moves by whole pixels keeps its drawing; what lies off the picture is
// not laid out again.
#include <gtest/gtest.h>

#include <string>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/BitmapRenderer.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// A panel of a rounded box, a ring and a caption, centred on its own origin.
ContainerPtr panel() {
    auto box = std::make_shared<Shape>();
    box->graphics().lineStyle(6, 0x884400);
    box->graphics().beginFill(0xFFCC33);
    box->graphics().drawRoundRect(-200, -120, 400, 240, 40);
    box->graphics().endFill();
    box->setArtKey("Panel#box#1");
    auto ring = std::make_shared<Shape>();
    ring->graphics().lineStyle(10, 0x3366CC);
    ring->graphics().drawCircle(0, -20, 60);
    auto caption = std::make_shared<TextField>();
    caption->setText("Well done!");
    caption->setFontSize(40);
    caption->setPosition(-110, 50);
    return test::group({box, ring, caption});
}

TEST(WholeDrawing, ScalingPanelIsDrawnFromOneDrawingAndSharpAtRest) {
    // At each quality: low and medium sample the drawing nearest-neighbour, high smooths it.
    for (int quality : {1, 2, 3}) {
        test::StageView view;
        view.stage.setQuality(quality);
        view.stage.addChild(test::rect(0, 0, 1280, 800, 0x99DDFF));
        auto p = panel();
        p->setPosition(640.25, 400.5);
        p->setScale(0.1);
        view.stage.addChild(p);
        view.render();
        int rasterisedWhileGrowing = 0;
        for (double s : {0.3, 0.6, 0.9, 1.1, 1.0}) {
            p->setScale(s);
            view.render();
            rasterisedWhileGrowing += view.stats().rasterised;
            // In the middle of the panel the picture is the panel's, scaled.
            EXPECT_EQ(view.rgbAt(640, 400 - int(20 * s) + int(60 * s)), 0x3366CCu) << "quality " << quality << " scale " << s;
        }
        // Its parts were drawn once, at rest (the first growing frame), not at every scale.
        EXPECT_LE(rasterisedWhileGrowing, 3) << "quality " << quality;
        // At rest it is drawn as itself, bit for bit as a fresh drawing.
        view.render();
        Surface fresh = test::freshPicture(view.stage);
        EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get())) << "quality " << quality;
    }
}

// A panel popping in from scale 0 along an eased curve, inside a scaled parent (a window
// that is not 1280 x 800), drifting by fractions of a pixel as it grows: its resting drawing
// is made once, on its first growing frame, however the scales and places round; the flat
// frame at scale 0 draws nothing.
TEST(WholeDrawing, APanelPoppingInFromNothingIsDrawnAtRestOnce) {
    test::StageView view;
    view.stage.addChild(test::rect(0, 0, 1280, 800, 0x99DDFF));
    auto screen = test::group({});
    screen->setScale(0.75);
    screen->setPosition(0.3, 0.1);
    view.stage.addChild(screen);
    auto p = panel();
    p->setPosition(853.4, 533.2);
    p->setVisible(false);
    screen->addChild(p);
    view.render();
    p->setScale(0);
    p->setVisible(true);
    view.render();
    EXPECT_EQ(view.stats().rasterised, 0) << "a panel at scale 0 shows nothing";
    int composed = 0, rasterised = 0;
    double x = 853.4;
    for (double s : {0.0137, 0.0921, 0.2712, 0.4471, 0.6315, 0.8013, 0.9388, 1.0412, 1.0937, 1.0804, 1.0331}) {
        p->setScale(s);
        p->setX(x += 0.3);
        view.render();
        composed += view.stats().groupsComposed;
        rasterised += view.stats().rasterised;
    }
    // Once at most (none when the panel was drawn ahead while hidden).
    EXPECT_LE(composed, 1);
    EXPECT_LE(rasterised, 3);  // the box, the ring and the caption, once
}

// A hidden panel (invisible, or waiting at scale 0) is drawn ahead in the first frame it is
// seen, its caption laid out and its parts rasterised; long after, when it grows in, its
// frames rasterise and compose nothing afresh, and at rest it is bit for bit a fresh drawing.
TEST(WholeDrawing, AHiddenPanelIsReadyBeforeItShows) {
    for (const char* hiddenBy : {"invisible", "scale 0"}) {
        test::StageView view;
        view.stage.addChild(test::rect(0, 0, 1280, 800, 0x99DDFF));
        auto p = panel();
        p->setPosition(640, 400);
        if (std::string(hiddenBy) == "invisible") p->setVisible(false);
        else p->setScale(0);
        view.stage.addChild(p);
        view.render();
        EXPECT_EQ(view.stats().prepared, 1) << hiddenBy;
        // Waits well beyond the time unused drawings are kept.
        for (int i = 0; i < 200; ++i) view.render();
        p->setScale(0);
        p->setVisible(true);
        view.render();
        int rasterised = 0, composed = 0;
        for (double s : {0.2, 0.5, 0.8, 1.05, 1.0}) {
            p->setScale(s);
            view.render();
            rasterised += view.stats().rasterised;
            composed += view.stats().groupsComposed;
        }
        EXPECT_EQ(rasterised, 0) << hiddenBy;
        EXPECT_EQ(composed, 0) << hiddenBy;
        view.render();
        EXPECT_EQ(view.stats().rasterised, 0) << hiddenBy << ": at rest";
        Surface fresh = test::freshPicture(view.stage);
        EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get())) << hiddenBy;
    }
}

// A panel hidden by visibility may be shown just as it stands (scaled, or at a fraction of a
// pixel): its parts are made there ahead too, and it shows with nothing rasterised.
TEST(WholeDrawing, AnInvisiblePanelIsReadyWhereItStands) {
    struct Case {
        const char* what;
        double x, y, scale;
    };
    for (const Case& c : {Case{"at a fraction of a pixel", 640.25, 400.5, 1}, Case{"scaled", 640, 400, 0.8}}) {
        test::StageView view;
        view.stage.addChild(test::rect(0, 0, 1280, 800, 0x99DDFF));
        auto p = panel();
        p->setPosition(c.x, c.y);
        p->setScale(c.scale);
        p->setVisible(false);
        view.stage.addChild(p);
        view.render();
        for (int i = 0; i < 200; ++i) view.render();
        p->setVisible(true);
        view.render();
        EXPECT_EQ(view.stats().rasterised, 0) << c.what;
        Surface fresh = test::freshPicture(view.stage);
        EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get())) << c.what;
    }
}

// Hidden panels as large as the screen are many on some screens and would be kept as long as
// the screen lasts: their drawings are kept ahead only within a budget (three stages'
// worth of pixels), those of the panels seen last first; their texts always.
TEST(WholeDrawing, DrawingsKeptForHiddenPanelsStayWithinABudget) {
    test::StageView view;
    std::vector<ContainerPtr> panels;
    for (int i = 0; i < 6; ++i) {
        auto cover = test::rect(-600, -360, 1200, 720, 0x202020u * std::uint32_t(i + 1), 0.5);
        auto caption = std::make_shared<TextField>();
        caption->setText("Panel " + std::to_string(i));
        caption->setFontSize(40);
        auto p = test::group({cover, caption});
        p->setPosition(640, 400);
        p->setVisible(false);
        view.stage.addChild(p);
        panels.push_back(p);
    }
    view.render();
    EXPECT_EQ(view.stats().prepared, 6);
    for (int i = 0; i < 200; ++i) view.render();
    const std::size_t stage = std::size_t(1280) * 800 * 4;
    EXPECT_LE(view.stats().cacheBytes, 3 * stage);  // with room for the texts
    EXPECT_GE(view.stats().cacheBytes, stage);                  // the first panel is kept
    // A panel added later (the next screen's) takes the place of those seen before.
    auto cover = test::rect(-600, -360, 1200, 720, 0x336699, 0.5);
    auto later = test::group({cover});
    later->setPosition(640, 400);
    later->setVisible(false);
    view.stage.addChild(later);
    view.render();
    for (int i = 0; i < 200; ++i) view.render();
    // The first panels' drawings were not kept, their captions were.
    panels.front()->setVisible(true);
    view.render();
    EXPECT_EQ(view.stats().rasterised, 1) << "the first panel's cover only";
    panels.front()->setVisible(false);
    later->setVisible(true);
    view.render();
    EXPECT_EQ(view.stats().rasterised, 0) << "the panel seen last is ready";
}

// Things put away one by one (found in a search, a game over) are not drawn ahead as panels
// waiting to show: that would cost the frame they leave, and their drawings would take the
// place of those of the panels still to come, within the same budget.
TEST(WholeDrawing, ThingsPutAwayDoNotPushOutPanelsWaitingToShow) {
    test::StageView view;
    auto waiting = test::group({test::rect(-600, -360, 1200, 720, 0x336699, 0.5)});
    waiting->setPosition(640, 400);
    waiting->setVisible(false);
    view.stage.addChild(waiting);
    // Panels enough to fill the budget, seen with the first.
    for (int i = 0; i < 5; ++i) {
        auto other = test::group({test::rect(-600, -360, 1200, 720, 0x202020u * std::uint32_t(i + 1), 0.5)});
        other->setPosition(640, 400);
        other->setVisible(false);
        view.stage.addChild(other);
    }
    std::vector<ContainerPtr> things;
    for (int i = 0; i < 40; ++i) {
        auto thing = test::group({test::rect(0, 0, 150, 150, 0x993300u + std::uint32_t(i))});
        thing->setPosition(30.0 * i, 20.0 * (i % 7));
        view.stage.addChild(thing);
        things.push_back(thing);
    }
    view.render();
    for (auto& thing : things) {
        thing->setVisible(false);
        view.render();
        EXPECT_EQ(view.stats().prepared, 0);
    }
    for (int i = 0; i < 200; ++i) view.render();
    waiting->setVisible(true);
    view.render();
    EXPECT_EQ(view.stats().rasterised, 0) << "the panel waiting to show is ready";
}

// A panel growing in over most of a busy still screen: the screen beneath is composed once
// (in a frame that repaints nearly all of it anyway) and copied, and every frame is bit for
// bit the frame a whole repaint gives.
TEST(WholeDrawing, APanelOverAStillScreenIsComposedOverItsBackdrop) {
    test::StageView view;
    Renderer whole;
    whole.setDirtyRepaint(false);
    Surface wholeTarget = Surface::argb(1280, 800);
    for (int i = 0; i < 60; ++i) {
        auto s = test::rect(0, 0, 90, 70, 0x102030u * std::uint32_t(i % 7 + 1), 0.6);
        s->setPosition(37.5 * (i % 30), 300.25 * (i / 30) + 60);
        view.stage.addChild(s);
    }
    auto p = panel();
    p->setPosition(640, 400);
    p->setScale(0.2);
    view.stage.addChild(p);
    int fromBackdrop = 0;
    for (double s : {0.6, 1.2, 1.8, 2.4, 3.0, 3.3, 3.0}) {
        p->setScale(s);
        view.render();
        whole.render(view.stage, wholeTarget.get());
        fromBackdrop += view.stats().fromBackdrop;
        EXPECT_TRUE(test::sameBytes(view.target.get(), wholeTarget.get())) << "scale " << s;
    }
    // Once it covers most of the stage, the 60 shapes beneath, in the frames after the one
    // that composed them on the target and kept the backdrop.
    EXPECT_GE(fromBackdrop, 2 * 60);
    // Something beneath changes: drawn as it is, the backdrop no longer serves.
    view.stage.childAt(0)->setX(5);
    p->setScale(2.9);
    view.render();
    whole.render(view.stage, wholeTarget.get());
    EXPECT_EQ(view.stats().fromBackdrop, 0);
    EXPECT_TRUE(test::sameBytes(view.target.get(), wholeTarget.get()));
}

TEST(WholeDrawing, TurningPanelIsDrawnFromItsDrawingAtRest) {
    test::StageView view;
    auto p = panel();
    p->setPosition(640, 400);
    view.stage.addChild(p);
    view.render();
    int rasterised = 0;
    for (double deg : {5.0, 10.0, 15.0, 20.0}) {
        p->setRotation(deg);
        view.render();
        if (deg > 5) rasterised += view.stats().rasterised;
    }
    EXPECT_EQ(rasterised, 0);
    view.render();
    Surface fresh = test::freshPicture(view.stage);
    EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get()));
}

// A picture taken with BitmapData::draw is always drawn exactly, however it scaled before.
TEST(WholeDrawing, PicturesOfAScalingPanelAreExact) {
    auto p = panel();
    for (double s : {0.2, 0.5, 0.8}) {
        Matrix m{s, 0, 0, s, 100, 100};
        auto taken = test::drawn(*p, 200, 200, m);
        bitmapRenderer().setCaching(false);
        auto expected = test::drawn(*p, 200, 200, m);
        bitmapRenderer().setCaching(true);
        for (int y = 0; y < 200; y += 3)
            for (int x = 0; x < 200; x += 3) ASSERT_EQ(taken->getPixel(x, y), expected->getPixel(x, y)) << x << "," << y;
    }
}

TEST(WholeDrawing, FadingOrWholePixelMovesKeepAGroupsDrawing) {
    struct Case {
        const char* what;
        void (*change)(DisplayObject&, int);
    };
    const Case cases[] = {
        {"fade", [](DisplayObject& o, int i) { o.setAlpha(0.9 - 0.1 * i); }},
        {"whole-pixel move", [](DisplayObject& o, int i) { o.setX(300 + 7 * i); }},
    };
    for (const Case& c : cases) {
        test::StageView view;
        auto p = panel();
        p->setPosition(300, 300);
        p->setAlpha(0.95);  // composed as a group
        view.stage.addChild(p);
        view.render();
        int composed = 0, rasterised = 0;
        for (int i = 1; i <= 5; ++i) {
            c.change(*p, i);
            view.render();
            composed += view.stats().groupsComposed + view.stats().groupsPatched;
            rasterised += view.stats().rasterised;
        }
        EXPECT_EQ(composed, 0) << c.what;
        EXPECT_EQ(rasterised, 0) << c.what;
        Surface fresh = test::freshPicture(view.stage);
        EXPECT_TRUE(test::sameBytes(view.target.get(), fresh.get())) << c.what;
    }
}

TEST(WholeDrawing, WhatLiesOffThePictureIsNotDrawnAgain) {
    test::StageView view;
    auto far = std::make_shared<TextField>();
    far->setText("A card far to the right");
    far->setPosition(9000, 300);
    auto farArt = test::rect(0, 0, 200, 100, 0x33AA55);
    farArt->setArtKey("Card#back#1");
    farArt->setPosition(-8000, 300);
    auto farGroup = panel();
    farGroup->setAlpha(0.5);
    farGroup->setPosition(640, 9000);
    view.stage.addChild(far);
    view.stage.addChild(farArt);
    view.stage.addChild(farGroup);
    view.stage.addChild(test::rect(10, 10, 20, 20, 0xFF0000));
    view.render();
    view.stage.childAt(3)->setX(11);  // something else changes; the far ones stay
    view.render();
    EXPECT_EQ(view.stats().rasterised, 0);
    EXPECT_EQ(view.stats().groupsComposed, 0);
    // Brought onto the picture, they are drawn.
    far->setX(600);
    view.render();
    EXPECT_EQ(view.stats().rasterised, 1);
}

}  // namespace
}  // namespace pv
