// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Content drawn by Graphics commands (text, images) and by the stage placement.
#include <gtest/gtest.h>

#include <cmath>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// The 2 by 2 image fills a 20 by 20 box, so each image pixel becomes a 10 by 10 block. The red one
// at (1, 1) covers 20 to 29 on both axes, which is why (27, 27) is red while (27, 12) is still
// green.
TEST(RendererContent, ImageCommandIsDrawnScaledIntoItsBox) {
    auto image = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    image->setPixel32(1, 1, 0xFFFF0000);
    auto shape = std::make_shared<Shape>();
    shape->graphics().drawImage(image, 10, 10, 20, 20);
    Stage stage;
    stage.setQuality(1);  // nearest: exact image colours
    stage.addChild(shape);
    auto bd = test::drawn(*shape);
    EXPECT_EQ(bd->getPixel(12, 12), 0x00FF00u);
    EXPECT_EQ(bd->getPixel(27, 27), 0xFF0000u);
    EXPECT_EQ(bd->getPixel(27, 12), 0x00FF00u);
    EXPECT_EQ(bd->getPixel(31, 31), 0xFFFFFFu);
}

TEST(RendererContent, TextCommandDrawsItsColourInsideItsBox) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().drawText(10, 10, 100, 30, "Wooo", 24, 0xCC0000, TextAlign::Left, true);
    auto bd = test::drawn(*shape, 140, 60);
    int red = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 140; ++x) {
            std::uint32_t p = bd->getPixel(x, y);
            // Only fully covered pixels have the exact text colour; antialiased ones are blends
            // and count just for the check outside the box.
            if (p == 0xCC0000) ++red;
            // The box runs from 10 to 110 across, and one pixel of slack is allowed around it.
            if (p != 0xFFFFFF && (x < 9 || y < 9 || x > 111)) ++outside;
        }
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
}

// At scale 0.5 the 1280 by 800 stage becomes 640 by 400. Placed at (80, 100), it covers x 80 to
// 719 and y 100 to 499, and the checks sit on both sides of those limits.
TEST(RendererContent, StageIsLetterboxedAtTheGivenPlacement) {
    Stage stage;
    stage.addChild(test::rect(0, 0, 1280, 800, 0x0000FF));
    stage.addChild(test::rect(-100, -100, 50, 50, 0xFF0000));  // off the stage: not shown
    Surface target = test::filledSurface(800, 600, 0xFF000000);
    Renderer r;
    r.render(stage, target.get(), 0.5, 80, 100);
    EXPECT_EQ(test::rgbAt(target.get(), 80, 100), 0x0000FFu);
    EXPECT_EQ(test::rgbAt(target.get(), 719, 499), 0x0000FFu);
    EXPECT_EQ(test::rgbAt(target.get(), 79, 100), 0u);   // the bars are the host's
    EXPECT_EQ(test::rgbAt(target.get(), 80, 99), 0u);
    EXPECT_EQ(test::rgbAt(target.get(), 720, 300), 0u);
    EXPECT_EQ(test::rgbAt(target.get(), 60, 80), 0u);
}

TEST(RendererContent, CachedGroupRedrawsWhenSomethingInsideChanges) {
    auto inner = test::rect(0, 0, 20, 20, 0xFF0000);
    // The changing shape sits two levels below the cached group, so a change has to be noticed
    // through the group in between.
    auto holder = test::group({test::group({inner})});
    holder->setCacheAsBitmap(true);
    test::StageView view;
    view.stage.addChild(holder);
    view.render();
    EXPECT_EQ(view.rgbAt(5, 5), 0xFF0000u);
    // Nothing changed since the last frame, so this one has to come at least partly from the
    // cache.
    view.render();
    EXPECT_GT(view.stats().reused, 0);
    inner->graphics().clear();
    inner->graphics().beginFill(0x00FF00);
    inner->graphics().drawRect(0, 0, 20, 20);
    view.render();
    EXPECT_EQ(view.rgbAt(5, 5), 0x00FF00u);
    // Hiding a child alters no drawing commands, yet it too must make the cached image stale.
    inner->setVisible(false);
    view.render();
    EXPECT_EQ(view.rgbAt(5, 5), 0xFFFFFFu);
}

TEST(RendererContent, ArtDrawingIsRasterisedOnceForAllItsInstances) {
    test::StageView view;
    for (int i = 0; i < 20; ++i) {
        auto s = test::rect(0, 0, 30, 30, 0x336699);
        // The shared key marks the 20 separate shapes as the same drawing, so one rasterised image
        // serves them all. Shapes sharing a key must therefore have the same content.
        s->setArtKey("Button#0#1");
        s->setPosition(40.0 * i, 100);
        view.stage.addChild(s);
    }
    view.render();
    EXPECT_EQ(view.stats().rasterised, 1);
    // The last instance starts at 40 * 19 = 760, so this reads a pixel inside it.
    EXPECT_EQ(view.rgbAt(40 * 19 + 5, 105), 0x336699u);
}

// Each object carries one kind of bad value, and all are drawn in one scene. Getting through the
// calls is the main result.
TEST(RendererContent, BrokenNumbersAndTextDrawNothingHarmful) {
    const double nan = std::nan(""), inf = INFINITY;
    auto strokes = std::make_shared<Shape>();
    strokes->graphics().lineStyle(100, 0);
    strokes->graphics().moveTo(nan, 5);
    strokes->graphics().lineTo(20, inf);
    strokes->graphics().lineTo(1e12, -1e12);
    // The path breaks off after one coordinate of its line command.
    strokes->graphics().drawPath("M0 0 L10");
    auto scaled = test::rect(0, 0, 10, 10, 0xFF0000);
    scaled->setScaleX(nan);
    auto moved = test::rect(0, 0, 10, 10, 0xFF0000);
    moved->setX(-inf);
    auto text = std::make_shared<TextField>();
    // The bytes ff and fe cannot occur in UTF-8, and c3 announces a second byte that does not
    // follow.
    text->setText(std::string("bad \xff\xfe utf-8 \xc3"));
    auto big = std::make_shared<TextField>();
    big->setText("huge");
    big->setFontSize(1e9);
    Filter wild;
    wild.kind = Filter::Kind::Blur;
    wild.blurX = inf;
    wild.blurY = nan;
    auto blurred = test::rect(0, 0, 10, 10, 0x00FF00);
    blurred->setFilters({wild});
    auto scene = test::group({strokes, scaled, moved, text, big, blurred});
    auto bd = test::drawn(*scene);
    EXPECT_EQ(bd->getPixel(63, 63), 0xFFFFFFu);
    Stage stage;
    stage.addChild(scene);
    Renderer r;
    Surface target = Surface::argb(320, 200);
    // A second route through the renderer, with a small scale, after the bitmap drawing above.
    r.render(stage, target.get(), 0.25);
    r.render(stage, target.get(), nan);  // refused
    SUCCEED();
}

// Stored whole at 4 bytes per pixel, the square would need about 4 TB and the cached group 960 MB.
// The limit of 64 MiB holds only if rasterising is confined to the neighbourhood of the visible
// part.
TEST(RendererContent, HugeDrawingsCostOnlyAroundWhatIsShown) {
    test::StageView view;
    auto huge = test::rect(-500000, -500000, 1000000, 1000000, 0x8888FF);
    auto hugeGroup = test::group({test::rect(-400000, 0, 800000, 300, 0x224488)});
    hugeGroup->setCacheAsBitmap(true);
    view.stage.addChild(huge);
    view.stage.addChild(hugeGroup);
    view.render();
    EXPECT_EQ(view.rgbAt(640, 600), 0x8888FFu);
    EXPECT_EQ(view.rgbAt(640, 100), 0x224488u);
    EXPECT_LT(view.stats().cacheBytes, std::size_t(64) << 20);
}

}  // namespace
}  // namespace pv
