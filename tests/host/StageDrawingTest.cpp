// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hosts' stage drawing: the box it reports is what changed on the target, a repaint that
// gives the same pixels again reports nothing to show, and a moving picture is shown at every
// frame without a comparison at every frame.
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/Surface.h"
#include "host/StageDrawing.h"

namespace pv {
namespace {

ShapePtr square(double x, double y, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, 40, 40);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

TEST(StageDrawing, ReportsOnlyRepaintsThatChangedPixels) {
    Stage stage;
    stage.addChild(square(100, 100, 0x3366CC));
    StageDrawing drawing;
    Surface target = Surface::argb(1280, 800);
    StageDrawing::Box first = drawing.draw(stage, target.get(), 1, 0, 0);
    EXPECT_EQ(first.w, 1280);  // a new target: all of it
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shown;
    } cases[] = {
        {"nothing", [] {}, false},
        // Another object drawing the very same pixels: repainted, but nothing to show.
        {"replaced by its twin", [&] { stage.removeChildAt(0); stage.addChild(square(100, 100, 0x3366CC)); }, false},
        {"recoloured", [&] { stage.removeChildAt(0); stage.addChild(square(100, 100, 0xCC3366)); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        StageDrawing::Box box = drawing.draw(stage, target.get(), 1, 0, 0);
        EXPECT_EQ(box.w > 0 && box.h > 0, c.shown) << c.what;
        if (c.shown) {
            EXPECT_LE(box.x, 100) << c.what;
            EXPECT_GE(box.x + box.w, 140) << c.what;
            EXPECT_LT(box.w, 100) << c.what;
        }
    }
}

// A picture that keeps changing (a strip sweeping) is shown at every frame without being
// compared with the last one at every frame; once it settles, a repaint with the same pixels
// shows nothing again, and every pixel shown on the way was the target's.
TEST(StageDrawing, AMovingPictureIsShownEveryFrameAndComparedOnlyNowAndThen) {
    Stage stage;
    auto mover = square(100, 100, 0x3366CC);
    stage.addChild(mover);
    StageDrawing drawing;
    Surface target = Surface::argb(1280, 800);
    drawing.draw(stage, target.get(), 1, 0, 0);
    int shown = 0, compared = 0;
    const int moves = 40;
    for (int i = 1; i <= moves; ++i) {
        mover->setX(100 + 3 * i);
        StageDrawing::Box box = drawing.draw(stage, target.get(), 1, 0, 0);
        shown += box.w > 0 && box.h > 0;
        compared += drawing.comparedPixels() > 0;
    }
    EXPECT_EQ(shown, moves);
    EXPECT_LE(compared, moves / 3);
    // Settled: the same square drawn again by a twin, frame after frame.
    int lastShown = 0;
    for (int i = 0; i < StageDrawing::MovingFrames + 6; ++i) {
        stage.removeChildAt(0);
        mover = square(100 + 3 * moves, 100, 0x3366CC);
        stage.addChild(mover);
        StageDrawing::Box box = drawing.draw(stage, target.get(), 1, 0, 0);
        if (box.w > 0) lastShown = i;
    }
    EXPECT_LE(lastShown, StageDrawing::MovingFrames + 1);
    // And a real change after it is shown.
    stage.removeChildAt(0);
    stage.addChild(square(100 + 3 * moves, 100, 0xCC3366));
    EXPECT_GT(drawing.draw(stage, target.get(), 1, 0, 0).w, 0);
}

}  // namespace
}  // namespace pv
