// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Drawings larger than the stage are placed at whole pixels: one that sweeps by fractions of
// a pixel is made once, and every frame equals a fresh drawing. Smaller ones keep their
// quarter-pixel placement.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// A shelf with a rounded, outlined edge (antialiased, so its placement shows in its pixels).
ShapePtr shelf(double width) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(5, 0x8A5A32);
    s->graphics().beginFill(0xC98A4B);
    s->graphics().drawRoundRect(0, 0, width, 90, 24);
    s->graphics().endFill();
    return s;
}

TextFieldPtr banner(double width) {
    auto t = std::make_shared<TextField>();
    t->setText("Cards on a long shelf");
    t->setFontSize(40);
    t->setBox(width, 60);
    return t;
}

struct Case {
    std::string name;
    std::function<DisplayObjectPtr()> make;
    bool asGroup;  // counted in groupsComposed, not rasterised
    int drawings;  // made in the first frame
};

int made(const Renderer::Stats& s, bool asGroup) {
    return asGroup ? s.groupsComposed + s.groupsPatched : s.rasterised;
}

// 4,000 px wide on a 1280 px stage: a shape, a text, a group with a filter (a strip whose
// cards glow) and a plain container holding the shelf and a small card (the card moves at
// whole pixels with the shelf it sits on), sweeping in by 0.37 px a frame.
TEST(LargeDrawingPlacement, StripWiderThanTheStageSweepingByFractionsIsDrawnOnce) {
    const Case cases[] = {
        {"shape", [] { return shelf(4000); }, false, 1},
        {"text", [] { return banner(4000); }, false, 1},
        {"strip", [] { return test::group({shelf(4000), test::rect(300.5, 20, 80, 50, 0x3366FF)}); }, false, 2},
        {"group",
         [] {
             auto strip = test::group({shelf(4000), test::rect(300.5, 20, 80, 50, 0x3366FF)});
             Filter glow;
             glow.kind = Filter::Kind::Glow;
             glow.color = 0xFFCC00;
             strip->setFilters({glow});
             return strip;
         },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StageView cached, fresh;
        fresh.renderer.setCaching(false);
        DisplayObjectPtr a = c.make(), b = c.make();
        cached.stage.addChild(a);
        fresh.stage.addChild(b);
        for (int frame = 0; frame < 8; ++frame) {
            const double x = -1200 + 0.37 * frame, y = 300.3 + 0.21 * frame;
            a->setPosition(x, y);
            b->setPosition(x, y);
            cached.render();
            fresh.render();
            EXPECT_EQ(made(cached.stats(), c.asGroup), frame == 0 ? c.drawings : 0) << "frame " << frame;
            EXPECT_TRUE(test::sameBytes(cached.target.get(), fresh.target.get())) << "frame " << frame;
        }
    }
}

// What "larger than the stage" means: wider or taller than the stage as it shows on the
// target (at the target's scale, clipped to the target). Up to that size a drawing moved by a
// quarter pixel is made again (its pixels follow it); beyond it, it is not.
TEST(LargeDrawingPlacement, OnlyDrawingsWiderOrTallerThanTheStageArePlacedAtWholePixels) {
    struct Size {
        double w, h, scale;
        bool whole;
    };
    const Size sizes[] = {
        {1200, 90, 1, false},  // within the stage
        {1300, 90, 1, true},   // wider
        {300, 820, 1, true},   // taller
        // At twice the size on a 1280 x 800 target, the stage shows 1280 px of its width.
        {600, 90, 2, false},
        {700, 90, 2, true},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(s.scale));
        test::StageView view;
        auto shape = std::make_shared<Shape>();
        shape->graphics().lineStyle(5, 0x8A5A32);
        shape->graphics().beginFill(0xC98A4B);
        shape->graphics().drawRoundRect(0, 0, s.w, s.h, 24);
        shape->graphics().endFill();
        view.stage.addChild(shape);
        shape->setPosition(-10, -10);
        view.renderer.render(view.stage, view.target.get(), s.scale);
        shape->setPosition(-10 + 0.25 / s.scale, -10);
        view.renderer.render(view.stage, view.target.get(), s.scale);
        EXPECT_EQ(view.stats().rasterised, s.whole ? 0 : 1);
    }
}

// A picture taken of an object (a measure, a copy) is drawn where the object is: a shelf far
// wider than the bitmap moved by a quarter pixel shows it.
TEST(LargeDrawingPlacement, PicturesTakenOfALargeDrawingKeepItsQuarterPixelPlace) {
    auto s = shelf(4000);
    auto at = test::drawn(*s, 64, 64, Matrix::translation(10, 10));
    auto moved = test::drawn(*s, 64, 64, Matrix::translation(10.25, 10));
    EXPECT_NE(std::memcmp(at->data(), moved->data(), std::size_t(at->stride()) * 64), 0);
}

}  // namespace
}  // namespace pv
