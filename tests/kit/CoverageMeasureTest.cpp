// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The coverage measure: which pixels form the area, and that the incremental count takes off
// exactly the points the plain method takes off, after every stroke event.
#include <gtest/gtest.h>

#include <random>

#include "engine/Runtime.h"
#include "kit/paint/CoverageMeasure.h"
#include "kit/paint/Stroke.h"
#include "support/LiteralCoverage.h"

namespace pv::test {
namespace {

std::shared_ptr<Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST(CoverageMeasure, TheAreaIsThePixelsThatComeOutExactlyBlack) {
    Runtime rt;
    struct Case {
        const char* what;
        std::shared_ptr<Shape> area;
        int total;
    } cases[] = {
        {"black square on whole pixels", filledRect(100, 100, 100, 100, 0x000000), 10000},
        {"soft edges on half pixels", filledRect(100.5, 100.5, 100, 100, 0x000000), 99 * 99},
        {"transparent black", filledRect(100, 100, 100, 100, 0x000000, 0.5), 0},
        {"near black", filledRect(100, 100, 100, 100, 0x010000), 0},
        {"cut at the measured rectangle", filledRect(1150, 700, 100, 100, 0x000000), 50 * 50},
    };
    for (const auto& c : cases) {
        CoverageMeasure m(*c.area, 0x3366CC);
        EXPECT_EQ(m.total(), c.total) << c.what;
        EXPECT_EQ(m.left(), c.total) << c.what;
    }
}

TEST(CoverageMeasure, AStrokeCoversWhatLiesUnderItsBodyAndNothingComesBack) {
    Runtime rt;
    auto area = filledRect(100, 100, 100, 100, 0x000000);
    CoverageMeasure m(*area, 0x3366CC);
    Stroke stroke(20, 0x3366CC);
    stroke.startAt({90, 150});
    stroke.extendTo({210, 150});
    m.update(*stroke.shape());
    // The body spans y 140..160 over the square's 100 columns; antialiased edge rows do not count.
    EXPECT_GE(m.covered(), 100 * 19);
    EXPECT_LE(m.covered(), 100 * 21);
    EXPECT_FALSE(m.uncoveredAt(150, 150));
    EXPECT_TRUE(m.uncoveredAt(150, 120));
    int after = m.covered();
    stroke.setStyle(20, 0xFFFFFF);  // painting over it in another colour takes nothing back
    stroke.extendTo({210, 151});
    m.update(*stroke.shape());
    EXPECT_EQ(m.covered(), after);
}

TEST(CoverageMeasure, AWhiteBrushCoversTheWholeAreaAtTheFirstEvent) {
    Runtime rt;
    auto area = filledRect(300, 300, 100, 100, 0x000000);
    CoverageMeasure m(*area, 0xFFFFFF);
    Stroke stroke(10, 0xFFFFFF);
    stroke.startAt({0, 0});
    stroke.extendTo({1, 1});
    m.update(*stroke.shape());
    EXPECT_EQ(m.left(), 0);
    EXPECT_EQ(m.covered(), 10000);
}

// Random areas (figures at fractional places, some transparent or grey), random strokes
// (widths, colours with near-white and white, points off the measured rectangle, new runs,
// changes of style and of drawing quality): after every event both methods agree point for
// point.
TEST(CoverageMeasure, CountsExactlyThePointsThePlainMethodCounts) {
    Runtime rt;
    int seedsThatCovered = 0;  // the comparison is only worth something where strokes covered points
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        rt.stage().setQuality(1 + int(seed % 3));

        auto area = std::make_shared<Shape>();
        for (int i = 0; i < 6; ++i) {
            std::uint32_t fill[] = {0x000000, 0x000000, 0x000000, 0x202020, 0x000001};
            area->graphics().beginFill(fill[pick(5)], pick(4) == 0 ? 0.6 : 1);
            if (pick(2)) area->graphics().drawCircle(real(0, 1200), real(0, 750), real(20, 220));
            else area->graphics().drawRect(real(-100, 1100), real(-100, 650), real(30, 400), real(30, 300));
            area->graphics().endFill();
        }
        std::uint32_t colours[] = {0x3366CC, 0xFEFEFE, 0xFFFFFF, 0x000000, 0xFFFFFE, std::uint32_t(rng() & 0xFFFFFF)};
        std::uint32_t brush = colours[seed % 6];
        CoverageMeasure incremental(*area, brush);
        LiteralCoverage literal(*area, brush);
        ASSERT_EQ(incremental.total(), literal.total()) << "seed " << seed;

        Stroke stroke(real(1, 150), brush);
        auto anywhere = [&] { return Point{real(-200, 1400), real(-200, 950)}; };
        stroke.startAt({real(0, 1200), real(0, 750)});
        for (int event = 0; event < 60; ++event) {
            if (pick(12) == 0) stroke.startAt(pick(2) ? anywhere() : Point{real(0, 1200), real(0, 750)});
            if (pick(15) == 0) stroke.setStyle(real(1, 150), pick(2) ? brush : colours[pick(6)]);
            if (event == 25) rt.stage().setQuality(1 + int((seed + 1) % 3));
            Point p = stroke.previous();
            double step = pick(5) == 0 ? 0 : pick(10) == 0 ? real(200, 900) : real(1, 120);
            double angle = real(0, 6.283);
            stroke.extendTo({p.x + step * std::cos(angle), p.y + step * std::sin(angle)});
            incremental.update(*stroke.shape());
            literal.update(*stroke.shape());
            ASSERT_EQ(incremental.left(), literal.left()) << "seed " << seed << ", event " << event;
            for (const auto& pt : literal.points())
                ASSERT_TRUE(incremental.uncoveredAt(pt.x, pt.y))
                    << "seed " << seed << ", event " << event << ": (" << pt.x << ", " << pt.y << ")";
        }
        if (literal.left() < literal.total()) ++seedsThatCovered;
    }
    EXPECT_GE(seedsThatCovered, 5);
}

}  // namespace
}  // namespace pv::test
