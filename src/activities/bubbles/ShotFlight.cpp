// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/ShotFlight.h"

#include <cmath>

#include "activities/bubbles/ShotGeometry.h"

namespace pv::activities::bubbles {

void ShotFlight::begin(const ShotLine& aim, Point startPx, const std::vector<Point>& centresPx) {
    active_ = true;
    bounced_ = false;
    b0_ = 0;
    start_ = startPx;
    line_ = aim.horizontal() ? ShotLine::upright(startPx.x) : aim;
    plan(centresPx);
}

void ShotFlight::turnAtWall(const std::vector<Point>& centresPx) {
    start_ = target_;
    line_ = afterWall_;
    plan(centresPx);
}

void ShotFlight::plan(const std::vector<Point>& centresPx) {
    std::vector<Point> centres;
    centres.reserve(centresPx.size());
    for (const Point& c : centresPx) centres.push_back(ShotGeometry::flip(c));
    auto found = ShotGeometry::contacts(line_, ShotGeometry::flip(start_), centres);
    if (!found.empty()) {
        target_ = ShotGeometry::flip(found.front().at);
        lands_ = true;
        return;
    }
    // Saved once, because line_.b may change with later bounces.
    if (!bounced_) {
        bounced_ = true;
        b0_ = line_.b;
    }
    ShotGeometry::WallMove move = ShotGeometry::wallMove(line_, b0_);
    target_ = move.target;
    lands_ = move.lands;
    afterWall_ = move.next;
}

Point ShotFlight::step(Point p, Point target) {
    return {p.x + (target.x - p.x) / Speed, p.y + (target.y - p.y) / Speed};
}

bool ShotFlight::arrived(Point p, Point target) {
    return std::abs(p.x - target.x) < 1 && std::abs(p.y - target.y) < 1;
}

}  // namespace pv::activities::bubbles
