// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The painter's stroke rules: appended segments painted alone equal a fresh drawing, the
// body of a stroke has exactly its colour, edge pixels never do, quality 1 has no edges.
#include <gtest/gtest.h>

#include <random>

#include "PixelTestUtil.h"
#include "engine/render/GraphicsPainter.h"

namespace pv {
namespace {

using Cmd = GraphicsCommand;

// Fields that a kind of command does not set keep their defaults from the value initialisation.
Cmd make(Cmd::Kind kind) {
    Cmd k{};
    k.kind = kind;
    return k;
}

Cmd lineStyle(double w, std::uint32_t c) {
    Cmd k = make(Cmd::Kind::LineStyle);
    k.width = w;
    k.paint = {c, 1};
    return k;
}
Cmd beginFill(std::uint32_t c) {
    Cmd k = make(Cmd::Kind::BeginFill);
    k.paint = {c, 1};
    return k;
}
Cmd at(Cmd::Kind kind, double x, double y) {
    Cmd k = make(kind);
    k.x = x;
    k.y = y;
    return k;
}

// Paints the whole list in one call from a fresh state. This is the reference against which
// piecewise painting is compared.
void paintAll(cairo_surface_t* s, const std::vector<Cmd>& cmds, int quality) {
    Context cr(s);
    PainterState st;
    GraphicsPainter(quality).paint(cr, cmds, 0, cmds.size(), st);
    cairo_surface_flush(s);
}

// Painting a growing list one command at a time must give the same bytes as painting it at once.
// The points reach 40 px beyond the 400 by 300 surface, so strokes cut by its border are covered
// too. The fixed seed repeats the same sequence on each run.
TEST(GraphicsPainter, AppendedSegmentsPaintedAloneEqualAFreshDrawing) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> xs(-40, 440), ys(-40, 340);
    std::vector<Cmd> cmds{lineStyle(100, 0x3366CC), at(Cmd::Kind::MoveTo, 200, 150)};
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    for (int i = 0; i < 300; ++i) {
        // The style changes at i = 49, 99 and so on, in the middle of a running line, so the next
        // segment has to start from the old pen position with the new colour.
        if (i % 50 == 49) cmds.push_back(lineStyle(100, std::uint32_t(colour(rng))));
        cmds.push_back(at(i % 37 == 0 ? Cmd::Kind::MoveTo : Cmd::Kind::LineTo, xs(rng), ys(rng)));
    }
    for (int quality : {1, 2, 3}) {
        Surface fresh = test::filledSurface(400, 300, 0xFFFFFFFF);
        paintAll(fresh.get(), cmds, quality);

        Surface built = test::filledSurface(400, 300, 0xFFFFFFFF);
        // One state is carried through all the single-command steps. It holds what a later command
        // needs from earlier ones, so a segment can be painted without replaying the list.
        PainterState st;
        GraphicsPainter painter(quality);
        for (std::size_t i = 0; i < cmds.size(); ++i) {
            // The bounds are asked for before paint moves the state on, while st still describes
            // the situation just ahead of command i.
            Rect b = GraphicsPainter::bounds(cmds, i, i + 1, st);
            Context cr(built.get());
            if (b.valid) {
                // The clip is widened to whole pixels. A fractional clip edge would be antialiased
                // itself and change the border pixels.
                PixelRect r = PixelRect::covering(b.x, b.y, b.right(), b.bottom());
                cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            }
            // With invalid bounds the path is empty, and clipping to an empty path shuts out all
            // drawing. The paint call still has to run, because a style or move command changes
            // the state.
            cairo_clip(cr);
            painter.paint(cr, cmds, i, i + 1, st);
        }
        // Bytes are compared, not colours within a tolerance, since an edge pixel blended twice
        // differs only slightly from one blended once.
        EXPECT_TRUE(test::sameBytes(fresh.get(), built.get())) << "quality " << quality;
    }
}

// Coverage of the same stroke rasterised plainly, as the reference for "fully covered".
Surface plainCoverage(int w, int h, Point a, Point b, double width) {
    // An A8 surface stores one alpha byte per pixel, and cairo's default source is opaque, so each
    // byte is directly the stroke's coverage from 0 to 255.
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    Context cr(s.get());
    cairo_set_line_width(cr, width);
    // Round caps match the painter's line ends; with other caps the reference would disagree
    // around both end points.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
    cairo_surface_flush(s.get());
    return s;
}

// The reference coverage sorts the pixels into three groups: 255 is body and must have the exact
// colour, 1 to 254 is edge and must differ from it, and 0 is not checked. The fractional end
// points make sure that the outline cuts through pixels.
TEST(GraphicsPainter, StrokeBodyHasExactlyItsColourAndPartlyCoveredEdgesNever) {
    const Point a{70.3, 80.6}, b{210.8, 131.2};
    Surface cover = plainCoverage(300, 220, a, b, 100);
    const unsigned char* cov = cairo_image_surface_get_data(cover.get());
    int cstride = cairo_image_surface_get_stride(cover.get());
    for (std::uint32_t c : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00A0FFu, 0x808080u, 0x123456u, 0xF0E0D0u, 0xFAFAFAu,
                            0xFFFF00u}) {
        Surface s = test::filledSurface(300, 220, 0xFFFFFFFF);
        paintAll(s.get(), {lineStyle(100, c), at(Cmd::Kind::MoveTo, a.x, a.y), at(Cmd::Kind::LineTo, b.x, b.y)}, 2);
        int body = 0, edges = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 300; ++x) {
                // Rows are stepped by the stride, which can be larger than the width because cairo
                // aligns rows.
                int k = cov[y * cstride + x];
                std::uint32_t got = test::rgbAt(s.get(), x, y);
                if (k == 255) {
                    ++body;
                    ASSERT_EQ(got, c) << std::hex << "colour " << c << " body pixel " << std::dec << x << "," << y;
                } else if (k > 0) {
                    ++edges;
                    // White on the white ground is left out, as its edge pixels cannot differ from
                    // the stroke colour.
                    if (c != 0xFFFFFF) {
                        ASSERT_NE(got, c) << std::hex << "colour " << c << " edge pixel " << std::dec << x << "," << y
                                          << " coverage " << k;
                    }
                }
            }
        // These counts show that the loop compared something. The stroke is about 149 px long and
        // 100 wide with two half-round ends, roughly 22800 px in area and 610 px around.
        EXPECT_GT(body, 10000);
        EXPECT_GT(edges, 300);
    }
}

TEST(GraphicsPainter, QualityOneDrawsNoIntermediateEdgeColours) {
    Surface s = test::filledSurface(200, 200, 0xFFFFFFFF);
    Cmd circle = make(Cmd::Kind::Circle);
    // Fractional positions and sizes make the outlines cross pixels, so antialiasing would show up
    // as mixed colours.
    circle.x = 120.4, circle.y = 90.7, circle.r = 50.3;
    paintAll(s.get(),
             {beginFill(0x0000FF), circle, make(Cmd::Kind::EndFill), lineStyle(31, 0xCC0000), at(Cmd::Kind::MoveTo, 10.2, 190.5),
              at(Cmd::Kind::LineTo, 170.9, 20.1)},
             1);
    int blue = 0, red = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            std::uint32_t p = test::rgbAt(s.get(), x, y);
            // Just the ground, the fill and the stroke colour may occur; a single blended pixel
            // ends the test.
            ASSERT_TRUE(p == 0xFFFFFF || p == 0x0000FF || p == 0xCC0000) << std::hex << p;
            blue += p == 0x0000FF;
            red += p == 0xCC0000;
        }
    // The stroke crosses the circle and is painted over it, so the blue count is well below the
    // circle's full area of about 7900 px.
    EXPECT_GT(blue, 3000);
    EXPECT_GT(red, 3000);
}

TEST(GraphicsPainter, FiguresAreFilledAndOutlinedAsTheStyleSays) {
    Surface s = test::filledSurface(100, 60, 0xFFFFFFFF);
    Cmd rect = make(Cmd::Kind::Rect);
    rect.x = 10, rect.y = 10, rect.w = 30, rect.h = 20;
    Cmd outlined = rect;
    // The 4 px line is centred on the outline, so the left side at x = 60 covers 58 to 61, and x =
    // 75 lies well inside the figure.
    outlined.x = 60;
    paintAll(s.get(), {beginFill(0x00FF00), rect, make(Cmd::Kind::EndFill), lineStyle(4, 0x000000), outlined}, 2);
    EXPECT_EQ(test::rgbAt(s.get(), 10, 10), 0x00FF00u);  // pixel-aligned fill: exact to its edge
    EXPECT_EQ(test::rgbAt(s.get(), 39, 29), 0x00FF00u);
    EXPECT_EQ(test::rgbAt(s.get(), 40, 30), 0xFFFFFFu);
    EXPECT_EQ(test::rgbAt(s.get(), 60, 20), 0x000000u);  // outline only: no fill after endFill
    EXPECT_EQ(test::rgbAt(s.get(), 75, 20), 0xFFFFFFu);
}

// The fourth side back to (10, 10) is not given, so ending the fill also has to close the outline.
TEST(GraphicsPainter, LineToFillIsPaintedWhenTheFillEnds) {
    Surface s = test::filledSurface(60, 60, 0xFFFFFFFF);
    paintAll(s.get(),
             {beginFill(0xFF00FF), at(Cmd::Kind::MoveTo, 10, 10), at(Cmd::Kind::LineTo, 50, 10), at(Cmd::Kind::LineTo, 50, 50),
              at(Cmd::Kind::LineTo, 10, 50), make(Cmd::Kind::EndFill)},
             2);
    EXPECT_EQ(test::rgbAt(s.get(), 30, 30), 0xFF00FFu);
    EXPECT_EQ(test::rgbAt(s.get(), 5, 5), 0xFFFFFFu);
}

// Half of 20 is 10, so the stroke spans -10 to 110 across and -10 to 10 down. The last check
// allows 2 px of slack, so overly generous bounds fail as well.
TEST(GraphicsPainter, BoundsIncludeHalfTheLineWidth) {
    std::vector<Cmd> cmds{lineStyle(20, 0), at(Cmd::Kind::MoveTo, 0, 0), at(Cmd::Kind::LineTo, 100, 0)};
    Rect b = GraphicsPainter::bounds(cmds, 0, cmds.size(), {});
    EXPECT_LE(b.x, -10);
    EXPECT_LE(b.y, -10);
    EXPECT_GE(b.right(), 110);
    EXPECT_GE(b.bottom(), 10);
    EXPECT_LE(b.right(), 112);
}

// Bounds are those of what leaves paint: a figure whose fill and line are both transparent
// (an invisible backing kept for hit tests) adds nothing, so no drawing is made the size of it.
TEST(GraphicsPainter, BoundsLeaveOutWhatPaintsNothing) {
    Cmd big = make(Cmd::Kind::Rect), small = make(Cmd::Kind::Rect);
    big.w = 1280, big.h = 800;
    small.x = 100, small.y = 100, small.w = 20, small.h = 20;
    Cmd clearFill = beginFill(0), clearLine = lineStyle(6, 0), clearGradient = make(Cmd::Kind::BeginGradientFill);
    clearFill.paint.alpha = 0;
    clearLine.paint.alpha = 0;
    clearGradient.gradient.stops = {{0, {0xFF0000, 0}}, {1, {0x00FF00, 0}}};
    Cmd shownGradient = clearGradient;
    shownGradient.gradient.stops[1].paint.alpha = 0.2;
    const Cmd end = make(Cmd::Kind::EndFill), noLine = make(Cmd::Kind::NoLine);
    struct Case {
        const char* name;
        std::vector<Cmd> cmds;
        double width;  // of the bounds; 0: empty
    } cases[] = {
        {"transparent fill, no line", {clearFill, big, end}, 0},
        {"transparent fill and line", {clearLine, clearFill, big, end}, 0},
        {"transparent gradient", {clearGradient, big, end}, 0},
        {"gradient with one shown stop", {shownGradient, big, end}, 1282},
        {"no fill, only a line", {lineStyle(6, 0), big}, 1288},
        {"an open fill outlined by lines", {clearFill, at(Cmd::Kind::MoveTo, 0, 0), at(Cmd::Kind::LineTo, 1280, 0),
                                            at(Cmd::Kind::LineTo, 0, 800), end}, 0},
        {"a backing beneath a small figure", {clearFill, big, end, beginFill(0x336699), small, end}, 22},
        {"a figure with its fill ended and its line off", {clearFill, big, end, lineStyle(4, 0x112233), noLine, small}, 0},
    };
    for (const auto& c : cases) {
        Rect b = GraphicsPainter::bounds(c.cmds, 0, c.cmds.size(), {});
        if (c.width == 0) {
            EXPECT_FALSE(b.valid && b.width > 0) << c.name;
        } else {
            EXPECT_NEAR(b.width, c.width, 0.01) << c.name;
        }
    }
}

TEST(GraphicsPainter, EachFigureFillsItsInsideOnly) {
    Cmd rect = make(Cmd::Kind::Rect), round = make(Cmd::Kind::RoundRect), circle = make(Cmd::Kind::Circle),
        ellipse = make(Cmd::Kind::Ellipse), polygon = make(Cmd::Kind::Polygon), path = make(Cmd::Kind::Path);
    rect.x = 10, rect.y = 10, rect.w = 40, rect.h = 20;
    round.x = 10, round.y = 10, round.w = 40, round.h = 40, round.r = 15;
    circle.x = 30, circle.y = 30, circle.r = 20;
    // Width and height act as half-axes here: the inside point at x = 45 is 15 px from the centre,
    // which a total width of 20 would leave out.
    ellipse.x = 30, ellipse.y = 30, ellipse.w = 20, ellipse.h = 10;
    polygon.points = {{10, 10}, {50, 10}, {10, 50}};
    path.text = "M10 10 H50 V50 Z";
    // Each outside point is chosen close to its figure. For the round rectangle, (12, 12) lies
    // within the box but about 18 px from the corner's centre at (25, 25), beyond the radius of
    // 15. For the path, (15, 45) is below the diagonal that Z draws back to the start.
    struct Case {
        const char* name;
        Cmd figure;
        Point inside, outside;
    } cases[] = {{"rect", rect, {30, 20}, {30, 35}},         {"round rect", round, {30, 30}, {12, 12}},
                 {"circle", circle, {30, 30}, {14, 14}},     {"ellipse", ellipse, {45, 30}, {30, 43}},
                 {"polygon", polygon, {15, 15}, {45, 45}},   {"path", path, {45, 20}, {15, 45}}};
    for (const auto& c : cases) {
        Surface s = test::filledSurface(60, 60, 0xFFFFFFFF);
        paintAll(s.get(), {beginFill(0x112233), c.figure, make(Cmd::Kind::EndFill)}, 2);
        EXPECT_EQ(test::rgbAt(s.get(), int(c.inside.x), int(c.inside.y)), 0x112233u) << c.name;
        EXPECT_EQ(test::rgbAt(s.get(), int(c.outside.x), int(c.outside.y)), 0xFFFFFFu) << c.name;
    }
}

// Pixel centres decide the shade: x = 2 sits at 2.5 % of the way, giving about 6, x = 50 gives
// about 129, and x = 97 about 249.
TEST(GraphicsPainter, GradientFillRunsFromStopToStop) {
    Cmd fill = make(Cmd::Kind::BeginGradientFill);
    fill.gradient.kind = Gradient::Kind::Linear;
    fill.gradient.x1 = 0, fill.gradient.x2 = 100;
    fill.gradient.stops = {{0, {0x000000, 1}}, {1, {0xFFFFFF, 1}}};
    Cmd rect = make(Cmd::Kind::Rect);
    rect.w = 100, rect.h = 10;
    Surface s = test::filledSurface(100, 10, 0xFF00FF00);
    paintAll(s.get(), {fill, rect, make(Cmd::Kind::EndFill)}, 2);
    std::uint32_t left = test::rgbAt(s.get(), 2, 5), mid = test::rgbAt(s.get(), 50, 5), right = test::rgbAt(s.get(), 97, 5);
    EXPECT_LT(left & 0xFF, 10u);
    EXPECT_NEAR(int(mid & 0xFF), 128, 6);
    EXPECT_GT(right & 0xFF, 245u);
    EXPECT_EQ((mid >> 16) & 0xFF, mid & 0xFF);  // grey: no trace of the green ground
}

}  // namespace
}  // namespace pv
