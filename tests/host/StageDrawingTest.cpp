// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hosts' stage drawing: the box it reports is what changed on the target, and a repaint
// that gives the same pixels again reports nothing to show.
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

}  // namespace
}  // namespace pv
