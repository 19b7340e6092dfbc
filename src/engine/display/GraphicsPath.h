// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Path geometry shared by hit tests, bounds and the renderer: SVG path data parsing and the
// outline of each filled figure as a Cairo path, so that all of them agree on the shapes.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "engine/display/Graphics.h"

namespace pv {

// One step of a parsed path, in absolute coordinates. Quadratic curves and arcs are
// converted to cubic curves.
struct PathOp {
    enum class Kind { Move, Line, Cubic, Close };
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cubic control points
    double x = 0, y = 0;                    // end point
};

// SVG path data as path steps, read by the one parser of SvgPath.h (so the art loader, hit
// tests, bounds and the renderer accept the same data). Returns false, leaving `out`
// unspecified, when the data does not parse.
bool parseSvgPath(const std::string& d, std::vector<PathOp>& out);

// Appends parsed path steps to the Cairo context's current path.
void appendPathOps(cairo_t* cr, const std::vector<PathOp>& ops);

// A move to p.
PathOp moveOp(Point p);
// A quadratic curve (from, control c, to) as the equal cubic step.
PathOp cubicOf(Point from, Point c, Point to);

// Whether a command is a closed figure (Rect, RoundRect, Circle, Ellipse, Polygon, Path).
bool isFigure(const GraphicsCommand& c);

// Appends the outline of a figure command to the context's current path (nothing for other
// kinds or for path data that does not parse).
void appendFigure(cairo_t* cr, const GraphicsCommand& c);

}  // namespace pv
