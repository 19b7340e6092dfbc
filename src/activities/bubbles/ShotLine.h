// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ShotLine: a straight line of a shot in math coordinates: y = a x + b, or the vertical
// line x = b.
#pragma once

#include "engine/base/geom.h"

namespace pv::activities::bubbles {

struct ShotLine {
    bool vertical = false;
    double a = 0;  // slope (unused when vertical)
    double b = 0;  // intercept, or the x of a vertical line

    static ShotLine sloped(double a, double b) { return {false, a, b}; }
    static ShotLine upright(double x) { return {true, 0, x}; }
    // The line through two points; vertical (x = p1.x) when their x are equal.
    static ShotLine through(Point p1, Point p2);
    bool horizontal() const { return !vertical && a == 0; }
};

}  // namespace pv::activities::bubbles
