// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/ShotGeometry.h"

#include <algorithm>
#include <cmath>

#include "activities/bubbles/FieldSize.h"

namespace pv::activities::bubbles {

namespace {

constexpr double R = FieldSize::BallWidth;

// The points of the line exactly R from the centre.
void addContactsWith(const ShotLine& line, Point centre, std::vector<Point>& out) {
    double xo = centre.x, yo = centre.y;
    if (line.vertical) {
        double e = R * R - (line.b - xo) * (line.b - xo);
        if (e > 0) {
            out.push_back({line.b, yo - std::sqrt(e)});
            out.push_back({line.b, yo + std::sqrt(e)});
        } else if (e == 0) {
            out.push_back({line.b, yo});
        }
        return;
    }
    double a = line.a, b = line.b;
    double qa = 1 + a * a;
    double qb = 2 * (a * (b - yo) - xo);
    double qc = xo * xo + (b - yo) * (b - yo) - R * R;
    double d = qb * qb - 4 * qa * qc;
    auto add = [&](double x) {
        if (x > 0 && x < FieldSize::RightWallX) out.push_back({x, a * x + b});
    };
    if (d > 0) {
        add((-qb - std::sqrt(d)) / (2 * qa));
        add((-qb + std::sqrt(d)) / (2 * qa));
    } else if (d == 0) {
        add(-qb / (2 * qa));
    }
}

}  // namespace

Point ShotGeometry::flip(Point p) { return {p.x, FieldSize::FlipHeight - p.y}; }

std::vector<ShotGeometry::Contact> ShotGeometry::contacts(const ShotLine& line, Point startMath,
                                                          const std::vector<Point>& centresMath) {
    std::vector<Point> points;
    for (const Point& c : centresMath) addContactsWith(line, c, points);
    std::vector<Contact> out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back({std::hypot(p.x - startMath.x, p.y - startMath.y), p});
    // Stable, so contacts at equal distance keep the order of the balls.
    std::stable_sort(out.begin(), out.end(), [](const Contact& l, const Contact& r) { return l.distance < r.distance; });
    return out;
}

ShotGeometry::WallMove ShotGeometry::wallMove(const ShotLine& line, double b0) {
    if (line.vertical) return {{line.b, 0}, true, line};
    Point wall = line.a > 0 ? Point{FieldSize::RightWallX, FieldSize::RightWallX * line.a + line.b} : Point{0, line.b};
    if (wall.y >= FieldSize::FlipHeight) return {{(FieldSize::FlipHeight - line.b) / line.a, 0}, true, line};
    double nextB = line.a > 0 ? line.b + 4 * std::abs(b0) : line.b;
    return {flip(wall), false, ShotLine::sloped(-line.a, nextB)};
}

}  // namespace pv::activities::bubbles
