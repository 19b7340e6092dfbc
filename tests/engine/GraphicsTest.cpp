// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/GraphicsPath.h"
#include "engine/display/Shape.h"

using namespace pv;

namespace {

TEST(Graphics, ShapeAccurateHitTests) {
    Graphics g;
    g.beginFill(0x00ff00);
    g.drawCircle(100, 100, 50);
    g.drawRoundRect(300, 0, 100, 100, 40);
    g.drawEllipse(600, 100, 80, 20);
    g.drawPolygon({{0, 300}, {100, 300}, {0, 400}});
    // The arc joins (600, 300) to (600, 400) with radius 50, so it bulges right to x = 650 and the
    // point (640, 350) is inside.
    g.drawPath("M 500 300 l 100 0 a 50 50 0 0 1 0 100 Z");
    g.endFill();
    // Width 10 reaches 5 to each side of the line: y = 604 hits and 606 misses. The round cap also
    // adds 5 past the end at x = 200, so 204 hits.
    g.lineStyle(10, 0);
    g.moveTo(0, 600);
    g.lineTo(200, 600);
    struct Case {
        double x, y;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {100, 100, true, "circle centre"},     {140, 140, false, "circle's box corner"},
        {302, 2, false, "round corner"},       {350, 50, true, "round rect middle"},
        {670, 100, true, "ellipse end"},       {600, 125, false, "ellipse above its edge"},
        {20, 320, true, "triangle"},           {90, 390, false, "triangle's empty half"},
        {640, 350, true, "path arc bulge"},    {460, 350, false, "left of path"},
        {100, 604, true, "stroke within half width"}, {100, 606, false, "stroke beyond half width"},
        {204, 600, true, "round cap"},
    };
    for (const auto& c : cases) EXPECT_EQ(g.hitTest({c.x, c.y}), c.hit) << c.what;
}

TEST(Graphics, BoundsIncludeStrokes) {
    Graphics g;
    g.lineStyle(6, 0);
    g.drawRect(10, 10, 100, 50);
    // Half the stroke width, 3, is added on each side: 10 - 3 = 7, 100 + 6 = 106 and 50 + 6 = 56.
    Rect b = g.bounds();
    EXPECT_NEAR(b.x, 7, 1e-6);
    EXPECT_NEAR(b.y, 7, 1e-6);
    EXPECT_NEAR(b.width, 106, 1e-6);
    EXPECT_NEAR(b.height, 56, 1e-6);
    // Appending a line extends the cached bounds.
    g.moveTo(0, 200);
    // The bounds were already read once, so this shows they are not stale: the line at y = 200
    // moves the bottom to 203 and the left edge to -3.
    g.lineTo(50, 200);
    b = g.bounds();
    EXPECT_NEAR(b.bottom(), 203, 1e-6);
    EXPECT_NEAR(b.x, -3, 1e-6);
    g.clear();
    EXPECT_FALSE(g.bounds().valid);
}

// The shapes made from one art keyframe find its bounds once, for all of them, when the first
// needs them; one changed afterwards finds its own and leaves the others theirs.
TEST(Graphics, ListsOfOneArtFindTheirBoundsOnceAndAChangedOneItsOwn) {
    Graphics art;
    art.lineStyle(6, 0);
    art.moveTo(0, 0);
    art.curveTo(50, 80, 100, 0);
    art.drawRect(10, 10, 100, 50);
    const Rect exact = art.bounds();
    auto same = [&](const Rect& r) {
        return r.valid && r.x == exact.x && r.y == exact.y && r.width == exact.width && r.height == exact.height;
    };
    auto shared = std::make_shared<std::optional<Graphics::BoundsWalk>>();
    Graphics first, second, changed, cleared;
    for (Graphics* g : {&first, &second, &changed, &cleared}) g->setCommands(art.commands(), shared);
    EXPECT_FALSE(shared->has_value()) << "found only when first asked for";
    EXPECT_TRUE(same(first.bounds()));
    ASSERT_TRUE(shared->has_value());
    EXPECT_TRUE(same((*shared)->area));

    changed.moveTo(0, 300);
    changed.lineTo(10, 300);
    EXPECT_NEAR(changed.bounds().bottom(), 303, 1e-6);
    cleared.clear();
    EXPECT_FALSE(cleared.bounds().valid);
    EXPECT_TRUE(same(second.bounds())) << "the others keep the art's bounds";
    EXPECT_TRUE(same((*shared)->area));
}

TEST(Graphics, ChangesBumpTheShapeRevision) {
    Shape s;
    auto r0 = s.revision();
    auto gen = s.graphics().generation();
    s.graphics().lineTo(5, 5);
    EXPECT_GT(s.revision(), r0);
    EXPECT_EQ(s.graphics().generation(), gen);  // appended, not cleared
    s.graphics().clear();
    EXPECT_GT(s.graphics().generation(), gen);
}

TEST(SvgPath, ParsesAbsoluteRelativeAndRejectsBadData) {
    struct Case {
        const char* d;
        bool ok;
        double endX, endY;
    };
    const Case cases[] = {
        {"M10 20 L30 40", true, 30, 40},
        {"m10,20 l5-5 h10 v10", true, 25, 25},
        {"M0 0 10 10 20 0", true, 20, 0},  // repeated pairs continue as line-tos
        {"M0 0 C 10 0 20 10 20 20", true, 20, 20},
        {"M0 0 q10 0 10 10", true, 10, 10},
        {"M0 0 a5 5 0 1 0 10 0", true, 10, 0},
        {"M0 0 A5 5 0 0110 0", true, 10, 0},  // flags without separators
        {"M1e1 2.5e0 L.5.5", true, 0.5, 0.5},
        {"M5 5 L 10 10 Z", true, 5, 5},
        {"", false, 0, 0},
        {"L 10 10", false, 0, 0},
        {"M 10", false, 0, 0},
        {"M 0 0 X 4 4", false, 0, 0},
        {"M 0 0 L 1 nan", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<PathOp> ops;
        bool ok = parseSvgPath(c.d, ops);
        EXPECT_EQ(ok, c.ok) << c.d;
        if (ok && c.ok) {
            // The last op holds the end of the path. After Z that is the start of the subpath, (5,
            // 5) in the closed case.
            EXPECT_NEAR(ops.back().x, c.endX, 1e-9) << c.d;
            EXPECT_NEAR(ops.back().y, c.endY, 1e-9) << c.d;
        }
        Graphics g;
        EXPECT_EQ(g.drawPath(c.d), c.ok) << c.d;
        // A valid path is stored as one command however many segments it has, and a rejected one
        // leaves nothing behind.
        EXPECT_EQ(g.commands().size(), c.ok ? 1u : 0u);
    }
}

TEST(BitmapData, PixelsArePremultipliedArgb32) {
    BitmapData bd(4, 3, true, 0x80FF0000);
    EXPECT_EQ(bd.stride(), 16);
    std::uint32_t raw;
    // Copies the first pixel out as a native integer, which shows the stored form: red 0xFF times
    // 0x80 / 0xFF is 0x80.
    std::memcpy(&raw, bd.data(), 4);
    EXPECT_EQ(raw, 0x80800000u);  // red premultiplied by alpha 0x80
    EXPECT_EQ(bd.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(bd.getPixel(0, 0), 0xFF0000u);
    bd.setPixel32(1, 1, 0xFF00FF00);
    EXPECT_EQ(bd.getPixel32(1, 1), 0xFF00FF00u);
    // Reaches past the right edge and is clipped there. It covers rows 0 and 1, so row 2 keeps its
    // colour.
    bd.fillRect(Rect::of(2, 0, 5, 2), 0);
    EXPECT_EQ(bd.getPixel32(3, 1), 0u);
    EXPECT_EQ(bd.getPixel32(3, 2), 0x80FF0000u);
    EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
    EXPECT_EQ(bd.getPixel32(4, 0), 0u);
    bd.setPixel32(99, 99, 0xFFFFFFFF);  // outside: ignored

    BitmapData opaque(2, 2, false, 0x00123456);
    // Without transparency the alpha given is replaced by 0xFF.
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);

    BitmapData huge(-5, 1 << 30);  // a corrupt size is clamped, never a crash
    EXPECT_EQ(huge.width(), 0);

    auto shared = std::make_shared<BitmapData>(10, 20);
    Bitmap a(shared), b(shared);
    EXPECT_EQ(a.contentBounds().height, 20);
    EXPECT_EQ(a.bitmapData(), b.bitmapData());
}

}  // namespace
