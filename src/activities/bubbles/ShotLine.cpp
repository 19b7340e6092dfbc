// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/ShotLine.h"

namespace pv::activities::bubbles {

ShotLine ShotLine::through(Point p1, Point p2) {
    if (p1.x == p2.x) return upright(p1.x);
    double a = (p1.y - p2.y) / (p1.x - p2.x);
    return sloped(a, p1.y - a * p1.x);
}

}  // namespace pv::activities::bubbles
