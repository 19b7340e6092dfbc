// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/GraphicsPath.h"

#include <cmath>

#include "engine/display/SvgPath.h"

namespace pv {

bool parseSvgPath(const std::string& d, std::vector<PathOp>& out) {
    std::vector<PathSegment> segments;
    std::string error;
    // Calls the three-argument overload; its error text is dropped and only success is passed on.
    if (!parseSvgPath(d, segments, error)) return false;
    out.clear();
    out.reserve(segments.size());
    using K = PathSegment::Kind;
    for (const PathSegment& s : segments) {
        switch (s.kind) {
            case K::MoveTo: out.push_back({PathOp::Kind::Move, 0, 0, 0, 0, s.to.x, s.to.y}); break;
            case K::LineTo: out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, s.to.x, s.to.y}); break;
            case K::CubicTo:
                out.push_back({PathOp::Kind::Cubic, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y});
                break;
            case K::Close: out.push_back({PathOp::Kind::Close, 0, 0, 0, 0, s.to.x, s.to.y}); break;
        }
    }
    return true;
}

void appendPathOps(cairo_t* cr, const std::vector<PathOp>& ops) {
    for (const auto& op : ops) {
        switch (op.kind) {
            case PathOp::Kind::Move: cairo_move_to(cr, op.x, op.y); break;
            case PathOp::Kind::Line: cairo_line_to(cr, op.x, op.y); break;
            case PathOp::Kind::Cubic: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
            // Cairo's current point returns to the start of the subpath, so a line that follows
            // begins there.
            case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

PathOp moveOp(Point p) { return {PathOp::Kind::Move, 0, 0, 0, 0, p.x, p.y}; }

// Each cubic control point lies two thirds of the way from an end to c. From (0, 0) through c (3,
// 6) to (6, 0) gives (2, 4) and (4, 4). Writing 2.0 matters: 2 / 3 in integers is 0.
PathOp cubicOf(Point from, Point c, Point to) {
    return {PathOp::Kind::Cubic,
            from.x + 2.0 / 3 * (c.x - from.x), from.y + 2.0 / 3 * (c.y - from.y),
            to.x + 2.0 / 3 * (c.x - to.x),     to.y + 2.0 / 3 * (c.y - to.y),
            to.x,                              to.y};
}

// Must list the same kinds as appendFigure(), since callers check here before appending.
bool isFigure(const GraphicsCommand& c) {
    using K = GraphicsCommand::Kind;
    return c.kind == K::Rect || c.kind == K::RoundRect || c.kind == K::Circle || c.kind == K::Ellipse ||
           c.kind == K::Polygon || c.kind == K::Path;
}

void appendFigure(cairo_t* cr, const GraphicsCommand& c) {
    using K = GraphicsCommand::Kind;
    switch (c.kind) {
        case K::Rect: cairo_rectangle(cr, c.x, c.y, c.w, c.h); break;
        case K::RoundRect: {
            // Limits the radius to half the shorter side so that corners cannot overlap: a 10 by 4
            // box with r 5 gets 2. A negative radius becomes 0 and gives a plain rectangle.
            double r = std::max(0.0, std::min(c.r, std::min(std::fabs(c.w), std::fabs(c.h)) / 2));
            if (r == 0) {
                cairo_rectangle(cr, c.x, c.y, c.w, c.h);
                break;
            }
            double x = c.x, y = c.y, w = c.w, h = c.h;
            // Prevents a line from the previous current point to the first arc. Between arcs that
            // same joining line is wanted: it draws the straight sides.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case K::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, std::fabs(c.r), 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case K::Ellipse: {
            // A scale of 0 would put the Cairo context into an error state that persists for later
            // calls.
            if (c.w == 0 || c.h == 0) break;
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_scale(cr, std::fabs(c.w), std::fabs(c.h));
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            // The path keeps its scaled shape after the restore, while a later stroke gets an even
            // width instead of a stretched one.
            cairo_restore(cr);
            break;
        }
        case K::Polygon:
            // Guards the access to points[0] below.
            if (c.points.empty()) break;
            cairo_move_to(cr, c.points[0].x, c.points[0].y);
            for (std::size_t i = 1; i < c.points.size(); ++i) cairo_line_to(cr, c.points[i].x, c.points[i].y);
            cairo_close_path(cr);
            break;
        case K::Path: {
            std::vector<PathOp> ops;
            if (parseSvgPath(c.text, ops)) appendPathOps(cr, ops);
            break;
        }
        default: break;
    }
}

}  // namespace pv
