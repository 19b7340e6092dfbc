// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Blur spreads a drawing by about its size; glow puts its colour around the drawing.
#include <gtest/gtest.h>

#include "PixelTestUtil.h"
#include "engine/render/Filters.h"

namespace pv {
namespace {

// The square lies on whole pixels, so before filtering each alpha value is either 0 or 255. The
// flush makes the drawing visible to code that reads the pixel memory directly.
Surface squareOn(int size, int x0, int y0, int side, std::uint32_t rgb) {
    Surface s = Surface::argb(size, size);
    Context cr(s.get());
    setSourceColor(cr, rgb, 1);
    cairo_rectangle(cr, x0, y0, side, side);
    cairo_fill(cr);
    cairo_surface_flush(s.get());
    return s;
}

// The square covers 20 to 39 on both axes, which leaves 20 empty pixels on each side, so the blur
// cannot lose anything over the surface edge.
TEST(Filters, BoxBlurSpreadsAboutHalfItsSizeEachWayAndKeepsTheTotal) {
    Surface s = squareOn(60, 20, 20, 20, 0x000000);
    long before = 0, after = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) before += test::alphaAt(s.get(), x, y);
    Filter f;
    f.kind = Filter::Kind::Blur;
    f.blurX = f.blurY = 10;
    f.quality = 1;
    applyFilter(s.get(), f, 1);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) after += test::alphaAt(s.get(), x, y);
    // The sum before is 20 * 20 * 255 = 102000, so rounding may shift it by at most 1020.
    EXPECT_NEAR(double(after), double(before), before * 0.01);
    EXPECT_GT(test::alphaAt(s.get(), 16, 30), 0);    // spread 4 px out
    EXPECT_EQ(test::alphaAt(s.get(), 13, 30), 0);    // not 7 px out (radius 5)
    EXPECT_LT(test::alphaAt(s.get(), 20, 30), 200);  // the edge went soft
    EXPECT_EQ(test::alphaAt(s.get(), 30, 30), 255);  // the middle stays solid
}

// Pixel 22 lies 8 px left of the square's edge at 30. One pass of size 8 reaches about 4 px and
// leaves it empty, while three passes add up their reach.
TEST(Filters, MorePassesSpreadFurther) {
    Surface one = squareOn(80, 30, 30, 20, 0x000000), three = squareOn(80, 30, 30, 20, 0x000000);
    boxBlur(one.get(), 8, 8, 1);
    boxBlur(three.get(), 8, 8, 3);
    EXPECT_EQ(test::alphaAt(one.get(), 22, 40), 0);
    EXPECT_GT(test::alphaAt(three.get(), 22, 40), 0);
}

TEST(Filters, GlowShowsItsColourAroundTheDrawingAndNotOverIt) {
    Surface s = squareOn(60, 20, 20, 20, 0xFF0000);
    Filter f;
    f.kind = Filter::Kind::Glow;
    f.color = 0x00FF00;
    f.alpha = 1;
    f.blurX = f.blurY = 6;
    // The large strength lifts the faint blurred alpha to full, so the pixel 2 px outside the edge
    // can be compared exactly.
    f.strength = 100;
    applyFilter(s.get(), f, 1);
    EXPECT_EQ(test::rawPixel(s.get(), 30, 30), 0xFFFF0000u);  // the drawing stays on top
    EXPECT_EQ(test::rawPixel(s.get(), 18, 30), 0xFF00FF00u);  // strength 100: solid glow colour
    EXPECT_EQ(test::alphaAt(s.get(), 5, 30), 0);
}

TEST(Filters, ScaleMultipliesTheBlurSize) {
    Filter f;
    f.blurX = 10;
    f.blurY = 2;
    EXPECT_GT(filterMarginX(f, 2), filterMarginX(f, 1));
    // The two axes keep their own margins: size 2 vertically must give less than size 10
    // horizontally.
    EXPECT_LT(filterMarginY(f, 1), filterMarginX(f, 1));
}

}  // namespace
}  // namespace pv
