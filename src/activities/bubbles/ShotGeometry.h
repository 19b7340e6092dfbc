// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ShotGeometry: where a shot's line meets the field. Lines are in math coordinates
// (flip() turns pixel coordinates into math ones and back).
//
// Contacts: the points of a line exactly one ball width from a resting ball's centre, on
// both sides of the segment start; on a sloped line only those with 0 < x < 792 count (after
// a bounce this keeps out the points behind the wall). They are sorted by their distance from
// the segment start, nearest first.
//
// Walls, for a line that touches no ball: a line rising to the right meets the right wall at
// (792, 792 a + b) and goes on with slope -a and intercept b + 4 |b0| (b0: the aim line's
// intercept); one rising to the left meets the left wall at (0, b) and goes on with slope -a
// and intercept b; a vertical line rises to the top edge. A wall point at or above the top
// edge (math y 400) sends the ball to where the line meets the top edge instead.
#pragma once

#include <vector>

#include "activities/bubbles/ShotLine.h"
#include "engine/base/geom.h"

namespace pv::activities::bubbles {

class ShotGeometry {
public:
    struct Contact {
        double distance = 0;  // from the segment start
        Point at;             // math coordinates
    };
    // Where a ball goes when its line touches no ball.
    struct WallMove {
        Point target;      // pixel coordinates
        bool lands = false;  // the top edge: the ball comes to rest there
        ShotLine next;     // the line after the wall (when it does not land)
    };

    // The same flip turns pixel coordinates into math ones and back.
    static Point flip(Point p);
    // Every contact of the line with the balls (centres in math coordinates), nearest first.
    static std::vector<Contact> contacts(const ShotLine& line, Point startMath, const std::vector<Point>& centresMath);
    // The wall rule for a line without contact; b0 is the aim line's intercept. A horizontal
    // line meets no wall: callers turn it into a vertical one first.
    static WallMove wallMove(const ShotLine& line, double b0);
};

}  // namespace pv::activities::bubbles
