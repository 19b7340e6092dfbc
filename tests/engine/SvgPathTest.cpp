// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SVG path data into move / line / cubic / close segments.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/SvgPath.h"

namespace pv {
namespace {

using K = PathSegment::Kind;

std::vector<PathSegment> parse(const std::string& d) {
    std::vector<PathSegment> out;
    std::string error;
    EXPECT_TRUE(parseSvgPath(d, out, error)) << d << ": " << error;
    return out;
}

// "M0,0 L10,0" style summary: kind letter and end point of every segment.
std::string summary(const std::vector<PathSegment>& segs) {
    std::string s;
    char buf[64];
    for (const PathSegment& p : segs) {
        char k = p.kind == K::MoveTo ? 'M' : p.kind == K::LineTo ? 'L' : p.kind == K::CubicTo ? 'C' : 'Z';
        std::snprintf(buf, sizeof buf, "%s%c%g,%g", s.empty() ? "" : " ", k, p.to.x, p.to.y);
        s += buf;
    }
    return s;
}

TEST(SvgPath, CommandsAbsoluteRelativeAndRepeated) {
    struct Case {
        const char* d;
        const char* segments;
    };
    const Case cases[] = {
        {"M 0 0 L 10 0", "M0,0 L10,0"},
        {"M1,2l3,4", "M1,2 L4,6"},
        {"M 0 0 10 0 10 10", "M0,0 L10,0 L10,10"},          // implicit line-to after a move
        {"m 5 5 1 0 0 1", "M5,5 L6,5 L6,6"},                 // relative implicit line-to
        {"M0 0H10V5h-3v2", "M0,0 L10,0 L10,5 L7,5 L7,7"},
        {"M 0 0 L 4 0 L 4 4 Z l 1 1", "M0,0 L4,0 L4,4 Z0,0 L1,1"},  // relative after Z starts at the subpath
        {"M 1 1 z", "M1,1 Z1,1"},
        {"M0 0C1 1 2 2 3 3 4 4 5 5 6 6", "M0,0 C3,3 C6,6"},
        {"M0 0c1 1 2 2 3 3 1 1 2 2 3 3", "M0,0 C3,3 C6,6"},
        {"M0 0Q5 5 10 0q5 5 10 0", "M0,0 C10,0 C20,0"},
        {"M-1.5-2.5L.5.25", "M-1.5,-2.5 L0.5,0.25"},          // signs and dots as separators
        {"M0 0L1..2", "M0,0 L1,0.2"},                         // "1." then ".2"
        {"M1e1 2E-1 L+3 4", "M10,0.2 L3,4"},
        {"M 0 0 A 5 5 0 0 0 0 0", "M0,0"},                    // arc to its own start draws nothing
        {"M 0 0 A 0 5 0 0 1 10 0", "M0,0 L10,0"},             // zero radius: a line
        {"M 0 0 m 2 2 L 3 3", "M0,0 M2,2 L3,3"},
        {"M0 0 a5 5 0 1110 0", "M0,0 C5,-5 C10,0"},           // flags without separators
    };
    for (const Case& c : cases) EXPECT_EQ(summary(parse(c.d)), c.segments) << c.d;
}

TEST(SvgPath, QuadraticCurvesBecomeExactCubics) {
    std::vector<PathSegment> s = parse("M 0 0 Q 30 60 60 0");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_DOUBLE_EQ(s[1].c1.x, 20);
    EXPECT_DOUBLE_EQ(s[1].c1.y, 40);
    EXPECT_DOUBLE_EQ(s[1].c2.x, 40);
    EXPECT_DOUBLE_EQ(s[1].c2.y, 40);
    // Relative control points count from the segment's start.
    s = parse("M 10 10 q 30 60 60 0");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_DOUBLE_EQ(s[1].c1.x, 30);
    EXPECT_DOUBLE_EQ(s[1].c1.y, 50);
    EXPECT_DOUBLE_EQ(s[1].to.x, 70);
    EXPECT_DOUBLE_EQ(s[1].to.y, 10);
}

TEST(SvgPath, ArcsStayOnTheEllipse) {
    // A half circle of radius 10 around (10, 0), swept through y > 0, in quarter turns.
    for (const char* d : {"M 0 0 A 10 10 0 0 0 20 0", "M 0 0 a 10 10 0 0 0 20 0"}) {
        std::vector<PathSegment> s = parse(d);
        ASSERT_EQ(s.size(), 3u) << d;
        EXPECT_NEAR(s[1].to.x, 10, 1e-9);
        EXPECT_NEAR(s[1].to.y, 10, 1e-9);
        EXPECT_DOUBLE_EQ(s[2].to.x, 20);
        EXPECT_DOUBLE_EQ(s[2].to.y, 0);
        // Cubic control points of a quarter circle lie at 0.5523 of the radius.
        EXPECT_NEAR(s[1].c1.x, 0, 1e-9);
        EXPECT_NEAR(s[1].c1.y, 10 * 0.5522847498, 1e-6);
    }
    // Radii too small for the endpoints are scaled up: still a half circle.
    std::vector<PathSegment> s = parse("M 0 0 A 1 1 0 0 1 20 0");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[1].to.x, 10, 1e-9);
    EXPECT_NEAR(s[1].to.y, -10, 1e-9);
    // The large-arc flag takes the long way: three quarters of the circle.
    s = parse("M 10 0 A 10 10 0 1 1 0 10");
    EXPECT_EQ(s.size(), 4u);
    EXPECT_NEAR(s.back().to.x, 0, 1e-12);
    EXPECT_NEAR(s.back().to.y, 10, 1e-12);
}

TEST(SvgPath, RejectsBadDataNamingTheCharacter) {
    struct Case {
        const char* d;
        const char* error;
    };
    const Case cases[] = {
        {"", "empty path data at character 1"},
        {"   ", "empty path data at character 4"},
        {"L 1 1", "path data must start with a move (M or m) at character 1"},
        {"10 10", "path data must start with a move (M or m) at character 1"},
        {"M 0 0 L 10", "expected a number at character 11"},
        {"M 0 0 L 10 x", "expected a number at character 12"},
        {"M 0 0 X 1 1", "unexpected 'X' at character 7"},
        {"M 0 0 S 1 1 2 2", "unexpected 'S' at character 7"},  // not drawn by Graphics
        {"M 0 0 Z 1 1", "a number cannot follow Z at character 9"},
        {"M 0 0 A 5 5 0 2 0 1 1", "expected an arc flag (0 or 1) at character 15"},
        {"M 0 0 L 1e999 0", "number out of range at character 9"},
        {"M 0 0 L 1 - 2", "expected a number at character 11"},
        {"M,", "expected a number at character 3"},
    };
    for (const Case& c : cases) {
        std::vector<PathSegment> out = {PathSegment{}};
        std::string error;
        EXPECT_FALSE(parseSvgPath(c.d, out, error)) << c.d;
        EXPECT_EQ(error, c.error) << c.d;
        EXPECT_EQ(out.size(), 1u) << c.d;
    }
}

}  // namespace
}  // namespace pv
