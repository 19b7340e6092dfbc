// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SVG path data ("M 0 0 L 10 0 Q 20 10 10 20 Z") as a list of segments that any backend can
// draw: move, line, cubic curve and close. Quadratic curves and elliptical arcs are converted
// into cubic curves, so a renderer or a hit test needs only these four kinds.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geom.h"

namespace pv {

struct PathSegment {
    enum class Kind { MoveTo, LineTo, CubicTo, Close };
    Kind kind = Kind::MoveTo;
    Point c1;  // CubicTo: first control point
    Point c2;  // CubicTo: second control point
    Point to;  // end point (Close: the start of the closed subpath)
};

// Parses the commands M L H V C Q A Z in their absolute and relative forms, with
// implicit repetition ("L 1 2 3 4") and the implicit line-to after a move.
// On failure returns false, leaves `out` unchanged and sets `error` to a message naming the
// character (counted from 1) where parsing stopped, e.g. "expected a number at character 7".
bool parseSvgPath(const std::string& data, std::vector<PathSegment>& out, std::string& error);

}  // namespace pv
