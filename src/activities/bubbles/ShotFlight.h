// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ShotFlight: the path of one shot, segment by segment. A segment runs from its start along
// the current line to the nearest contact with a resting ball (where the ball lands), or,
// with no contact, to the wall or the top edge (ShotGeometry's wall rule). At a wall point
// the next segment starts from the wall point itself. The ball covers half of its remaining
// way to the target each tick and has arrived when it is within 1 unit on both axes.
//
// An exactly horizontal aim line has no way up to the field: such a shot rises straight up
// from the segment start instead, so that it always comes to rest.
#pragma once

#include <vector>

#include "activities/bubbles/ShotLine.h"
#include "engine/base/geom.h"

namespace pv::activities::bubbles {

class ShotFlight {
public:
    static constexpr double Speed = 2;  // each tick the ball covers 1/Speed of its remaining way

    // A shot from startPx along the aim line (math coordinates); the resting balls' centres
    // in pixel coordinates.
    void begin(const ShotLine& aim, Point startPx, const std::vector<Point>& centresPx);
    // The ball has arrived at the wall point: plans the segment after it.
    void turnAtWall(const std::vector<Point>& centresPx);
    void stop() { active_ = false; }

    bool active() const { return active_; }
    // Pixel coordinates.
    Point target() const { return target_; }
    // Whether the ball comes to rest at the target (a contact or the top edge) rather than
    // turning at a wall.
    bool landsAtTarget() const { return lands_; }
    const ShotLine& line() const { return line_; }

    static Point step(Point p, Point target);
    static bool arrived(Point p, Point target);

private:
    void plan(const std::vector<Point>& centresPx);

    bool active_ = false;
    Point start_;          // pixel coordinates
    ShotLine line_;        // the current line
    ShotLine afterWall_;   // the line after the wall the ball is flying to
    bool bounced_ = false;
    double b0_ = 0;        // the aim line's intercept, kept from the first bounce on
    Point target_;
    bool lands_ = false;
};

}  // namespace pv::activities::bubbles
