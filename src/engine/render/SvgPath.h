// SVG path data ("M 0 0 L 10 0 ...") turned into absolute moves, lines, cubic curves and
// closes, ready to be replayed into a Cairo path.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/geom.h"

namespace pv {

struct PathOp {
    enum class Kind { Move, Line, Cubic, Close };
    Kind kind;
    Point p[3];  // Move/Line: p[0]; Cubic: two controls then the end point
};

// Parses M L H V C S Q T A Z (and their relative forms). nullopt when the data is malformed.
std::optional<std::vector<PathOp>> parseSvgPath(const std::string& data);

// Appends the ops to the current path of cr (in user space).
void appendPath(cairo_t* cr, const std::vector<PathOp>& ops);

}  // namespace pv
