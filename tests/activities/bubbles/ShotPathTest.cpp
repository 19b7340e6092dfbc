// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Where shots come to rest, against fixed fields, with the landing points worked out by hand
// from the line, contact and wall rules. The cannon's pivot is (396, 400) in pixel
// coordinates, (396, 0) in math coordinates (x, 400 - y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "activities/bubbles/ShotFlight.h"
#include "activities/bubbles/ShotGeometry.h"

namespace pv::test {
namespace {

using activities::bubbles::ShotFlight;
using activities::bubbles::ShotGeometry;
using activities::bubbles::ShotLine;

constexpr Point Pivot{396, 400};

// The shot's segments, wall to wall, to where the ball rests; every turning point on the way.
struct Path {
    std::vector<Point> walls;
    Point rest;
};

Path fly(Point pointer, const std::vector<Point>& balls) {
    ShotFlight flight;
    flight.begin(ShotLine::through(ShotGeometry::flip(pointer), ShotGeometry::flip(Pivot)), Pivot, balls);
    Path path;
    while (!flight.landsAtTarget() && path.walls.size() < 50) {
        path.walls.push_back(flight.target());
        flight.turnAtWall(balls);
    }
    path.rest = flight.target();
    return path;
}

std::vector<Point> topRowWithout(std::vector<int> gaps) {
    std::vector<Point> out;
    for (int j = 0; j < 22; ++j) {
        if (std::find(gaps.begin(), gaps.end(), j) == gaps.end()) out.push_back({36.0 * j, 0});
    }
    return out;
}

struct ShotCase {
    std::string name;
    Point pointer;
    std::vector<Point> balls;
    std::vector<Point> walls;  // expected turning points
    Point rest;                // expected resting point
};

TEST(ShotPath, LandsWhereTheRulesSay) {
    const std::vector<ShotCase> cases = {
        // x = 396 meets the ball at (416, 100) where (x - 416)^2 + (y - 100)^2 = 36^2: y = 100 + sqrt(896).
        {"vertical, near contact off the grid", {396, 200}, {{416, 100}}, {}, {396, 129.933259}},
        // The ball at (380, 150) is met first, at y = 150 + sqrt(1040), below the other.
        {"vertical, the nearer of two balls", {396, 200}, {{416, 100}, {380, 150}}, {}, {396, 182.249031}},
        // Line y = x - 396 (math) and the ball at math (600, 200): the smaller root of
        // 2x^2 - 2392x + 713920 = 0, x = (2392 - sqrt(10304)) / 4.
        {"sloped, near contact", {496, 300}, {{600, 200}}, {}, {572.622845, 223.377155}},
        // A ball exactly 36 to the side of the vertical line: the single point level with it.
        {"vertical, grazing a ball", {396, 200}, {{360, 100}}, {}, {396, 100}},
        {"vertical, straight to the top edge", {396, 300}, {}, {}, {396, 0}},
        // Three balls missing from the top row: no ball within 36 of x = 396.
        {"vertical, through a gap", {396, 300}, topRowWithout({10, 11, 12}), {}, {396, 0}},
        // Slope 6, intercept -2376: the right wall would be met at math y 2376, above the top
        // edge, so the ball goes to (400 + 2376) / 6 on the top edge.
        {"wall point above the top edge", {446, 100}, {}, {}, {462.666667, 0}},
        // Slope 0.5, intercept -198: the right wall at math (792, 198); then slope -0.5 and
        // intercept -198 + 4 * 198 = 594, which meets the top edge at (594 - 400) / 0.5 = 388.
        {"off the right wall to the top edge", {596, 300}, {}, {{792, 202}}, {388, 0}},
        // Slope -0.5, intercept 198: the left wall at math (0, 198); then slope 0.5 with the
        // same intercept, to the top edge at (400 - 198) / 0.5 = 404.
        {"off the left wall to the top edge", {196, 300}, {}, {{0, 202}}, {404, 0}},
        // After the right wall, y = -0.5 x + 594 meets the ball at math (450, 380) at
        // x = 476.57 and 414.63; the one nearer the wall point is taken.
        {"off the right wall onto a ball", {596, 300}, {{450, 20}}, {{792, 202}}, {476.573537, 44.286769}},
        // Slope 0.25, intercept -99: right wall at math y 99, left wall at 99 + 198 = 297, then
        // the top edge at (400 - 297) / 0.25 = 412.
        {"two bounces", {596, 350}, {}, {{792, 301}, {0, 103}}, {412, 0}},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Path path = fly(c.pointer, c.balls);
        ASSERT_EQ(path.walls.size(), c.walls.size());
        for (std::size_t i = 0; i < c.walls.size(); ++i) {
            EXPECT_NEAR(path.walls[i].x, c.walls[i].x, 1e-6);
            EXPECT_NEAR(path.walls[i].y, c.walls[i].y, 1e-6);
        }
        EXPECT_NEAR(path.rest.x, c.rest.x, 1e-6);
        EXPECT_NEAR(path.rest.y, c.rest.y, 1e-6);
        for (const Point& b : c.balls) {  // never closer than a ball's width to a resting ball
            EXPECT_GE(std::hypot(path.rest.x - b.x, path.rest.y - b.y), 36 - 1e-9);
        }
    }
}

TEST(ShotPath, AnExactlyHorizontalAimRisesStraightUpFromTheCannon) {
    Path path = fly({100, 400}, {{396, 36}});
    EXPECT_TRUE(path.walls.empty());
    EXPECT_NEAR(path.rest.x, 396, 1e-9);
    EXPECT_NEAR(path.rest.y, 72, 1e-9);
}

TEST(ShotPath, ContactsAreSortedByDistanceFromTheSegmentStartOnBothSides) {
    // The vertical line x = 0 through two balls, from a start between them.
    auto found = ShotGeometry::contacts(ShotLine::upright(0), {0, 200}, {{0, 300}, {0, 100}});
    ASSERT_EQ(found.size(), 4u);
    std::vector<double> ys;
    for (auto& c : found) ys.push_back(c.at.y);
    EXPECT_EQ(ys, (std::vector<double>{264, 136, 336, 64}));
    // Sloped lines only count points strictly inside the walls.
    EXPECT_TRUE(ShotGeometry::contacts(ShotLine::sloped(0, 380), {400, 0}, {{-36, 380}}).empty());
}

TEST(ShotPath, TheBallHalvesItsWayEachTickAndArrivesWithinOneUnit) {
    Point p{0, 0}, target{10, -6};
    int ticks = 0;
    while (!ShotFlight::arrived(p, target)) {
        p = ShotFlight::step(p, target);
        ++ticks;
    }
    EXPECT_EQ(ticks, 4);  // 10 -> 5 -> 2.5 -> 1.25 -> 0.625 away on x
    EXPECT_DOUBLE_EQ(p.x, 9.375);
    EXPECT_DOUBLE_EQ(p.y, -5.625);
}

}  // namespace
}  // namespace pv::test
