// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Graphics.h"

#include <cmath>

#include "engine/display/GraphicsPath.h"

namespace pv {

namespace {

using K = GraphicsCommand::Kind;

// A 1x1 Cairo context for geometry queries (paths, fills, strokes); never drawn to.
cairo_t* scratch() {
    // One context per thread, built on first use and destroyed at thread exit. All callers on a
    // thread share it, so a path left there by one is lost when another calls scratch(). Line
    // width is not reset here; whoever strokes must set it first.
    thread_local struct Scratch {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        ~Scratch() {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    } s;
    cairo_new_path(s.cr);
    cairo_identity_matrix(s.cr);
    cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_cap(s.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(s.cr, CAIRO_LINE_JOIN_ROUND);
    return s.cr;
}

Rect extents(double x1, double y1, double x2, double y2) {
    if (x2 < x1 || y2 < y1) return {};
    return Rect::of(x1, y1, x2 - x1, y2 - y1);
}

Rect pathExtents(cairo_t* cr) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Four zeros are ambiguous, so the path data is copied only in this case to tell no path from
    // a point at (0, 0).
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
        // Cairo reports an empty path as all zeros; a real path at the origin is a point.
        cairo_path_t* p = cairo_copy_path(cr);
        bool empty = p->num_data == 0;
        cairo_path_destroy(p);
        if (empty) return {};
    }
    return extents(x1, y1, x2, y2);
}

Rect strokeExtents(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    double x1, y1, x2, y2;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    // Only an outline flat in both directions counts as nothing; one flat in a single direction
    // keeps its extents.
    if (x2 <= x1 && y2 <= y1) return {};
    return extents(x1, y1, x2, y2);
}

// Grows the segment's box by half the width on each side, which also covers round caps. Width 4
// from (0, 0) to (10, 0) gives x -2, y -2, width 14, height 4. With width 0 the bare segment still
// counts.
Rect segmentBounds(Point a, Point b, double lineWidth) {
    double h = lineWidth / 2;
    return Rect::of(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + 2 * h,
                    std::fabs(a.y - b.y) + 2 * h);
}

GraphicsCommand command(K kind) {
    GraphicsCommand c;
    c.kind = kind;
    return c;
}

bool nearSegment(Point p, Point a, Point b, double halfWidth) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // t is the position of the closest point along the segment, clamped so that beyond an end the
    // distance is measured to that end, which matches round caps. The zero length test avoids
    // dividing by 0. For (0, 0) to (10, 0) and p (12, 1), t is 1.2, clamped to 1; the squared
    // distance is 5, a hit for half width 3 but not for 2.
    double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey <= halfWidth * halfWidth;
}

// The box of a text or an image command (its size may be given negative).
Rect boxOf(const GraphicsCommand& c) {
    // For x 10 and w -4 the box starts at 6 and is 4 wide.
    return Rect::of(std::min(c.x, c.x + c.w), std::min(c.y, c.y + c.h), std::fabs(c.w), std::fabs(c.h));
}

// The curve alone as the context's path.
void setCurvePath(cairo_t* cr, Point pen, const PathOp& op) {
    cairo_new_path(cr);
    cairo_move_to(cr, pen.x, pen.y);
    cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y);
}

// The pen path drawn with moveTo/lineTo/curveTo while a fill is on (filled when it ends).
struct PenFill {
    std::vector<PathOp> ops;
    void append(cairo_t* cr) const {
        appendPathOps(cr, ops);
        // Closes the last subpath; Cairo's fill treats earlier open ones as closed too.
        cairo_close_path(cr);
    }
};

}  // namespace

// Shared by push() and bounds(), so an extended cache and a full walk give the same area. Curves
// are left to bounds(), which measures them with Cairo.
bool Graphics::BoundsWalk::line(const GraphicsCommand& c) {
    switch (c.kind) {
        case K::LineStyle: lineWidth = c.width; return true;
        case K::NoLine: lineWidth = 0; return true;
        case K::MoveTo: pen = {c.x, c.y}; return true;
        case K::LineTo:
            // The box needs the old pen position, so the pen moves only afterwards.
            area = area.united(segmentBounds(pen, {c.x, c.y}, lineWidth));
            pen = {c.x, c.y};
            return true;
        default: return false;
    }
}

void Graphics::changed() {
    // Calling an empty std::function would throw, and a Graphics may have no listener.
    if (onChange_) onChange_();
}

void Graphics::push(GraphicsCommand c) {
    // Lines appended to a valid cache extend it in place.
    if (boundsValid_ && !bounds_.line(c)) boundsValid_ = false;
    sharedBounds_.reset();
    commands_.push_back(std::move(c));
    changed();
}

void Graphics::lineStyle(double width, std::uint32_t color, double alpha) {
    GraphicsCommand c = command(K::LineStyle);
    // NaN, infinite and negative widths all become 0, which the walks treat as no line.
    c.width = std::isfinite(width) ? std::max(0.0, width) : 0;
    // The mask drops anything above the 24 colour bits: 0xFF336699 is stored as 0x336699.
    c.paint = {color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
    push(std::move(c));
}

void Graphics::noLine() { push(command(K::NoLine)); }

void Graphics::beginFill(std::uint32_t color, double alpha) {
    GraphicsCommand c = command(K::BeginFill);
    c.paint = {color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
    push(std::move(c));
}

void Graphics::beginGradientFill(Gradient g) {
    GraphicsCommand c = command(K::BeginGradientFill);
    c.gradient = std::move(g);
    push(std::move(c));
}

void Graphics::endFill() { push(command(K::EndFill)); }

void Graphics::moveTo(double x, double y) {
    GraphicsCommand c = command(K::MoveTo);
    c.x = x, c.y = y;
    push(std::move(c));
}

void Graphics::lineTo(double x, double y) {
    GraphicsCommand c = command(K::LineTo);
    c.x = x, c.y = y;
    push(std::move(c));
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    GraphicsCommand c = command(K::CurveTo);
    c.cx = cx, c.cy = cy, c.x = x, c.y = y;
    push(std::move(c));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    GraphicsCommand c = command(K::Rect);
    c.x = x, c.y = y, c.w = w, c.h = h;
    push(std::move(c));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    GraphicsCommand c = command(K::RoundRect);
    c.x = x, c.y = y, c.w = w, c.h = h, c.r = radius;
    push(std::move(c));
}

void Graphics::drawCircle(double x, double y, double r) {
    GraphicsCommand c = command(K::Circle);
    c.x = x, c.y = y, c.r = r;
    push(std::move(c));
}

void Graphics::drawEllipse(double cx, double cy, double rx, double ry) {
    GraphicsCommand c = command(K::Ellipse);
    // w and h hold radii here, not the full size as they do for a rectangle.
    c.x = cx, c.y = cy, c.w = rx, c.h = ry;
    push(std::move(c));
}

void Graphics::drawPolygon(std::vector<Point> pts) {
    GraphicsCommand c = command(K::Polygon);
    c.points = std::move(pts);
    push(std::move(c));
}

bool Graphics::drawPath(const std::string& svgPathData) {
    std::vector<PathOp> ops;
    // Parsed only to reject bad data before the list changes; the steps are discarded and
    // appendFigure() parses the stored text again.
    if (!parseSvgPath(svgPathData, ops)) return false;
    GraphicsCommand c = command(K::Path);
    c.text = svgPathData;
    push(std::move(c));
    return true;
}

void Graphics::drawText(double x, double y, double w, double h, std::string text, double fontSize,
                        std::uint32_t color, TextAlign align, bool bold) {
    GraphicsCommand c = command(K::Text);
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.text = std::move(text);
    c.fontSize = fontSize;
    c.paint = {color & 0xFFFFFF, 1};
    c.align = align;
    c.bold = bold;
    push(std::move(c));
}

void Graphics::drawImage(std::shared_ptr<const BitmapData> image, double x, double y, double w, double h) {
    GraphicsCommand c = command(K::Image);
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.image = std::move(image);
    push(std::move(c));
}

void Graphics::clear() {
    commands_.clear();
    ++generation_;
    boundsValid_ = false;
    sharedBounds_.reset();
    changed();
}

void Graphics::setCommands(std::vector<GraphicsCommand> commands) { setCommands(std::move(commands), nullptr); }

void Graphics::setCommands(std::vector<GraphicsCommand> commands, SharedBounds shared) {
    commands_ = std::move(commands);
    ++generation_;
    boundsValid_ = false;
    sharedBounds_ = std::move(shared);
    changed();
}

Rect Graphics::bounds() const {
    if (boundsValid_) return bounds_.area;
    if (sharedBounds_ && *sharedBounds_) {
        bounds_ = **sharedBounds_;
        boundsValid_ = true;
        return bounds_.area;
    }
    cairo_t* cr = scratch();
    BoundsWalk w;
    for (const auto& c : commands_) {
        if (w.line(c)) continue;
        switch (c.kind) {
            case K::CurveTo:
                setCurvePath(cr, w.pen, cubicOf(w.pen, {c.cx, c.cy}, {c.x, c.y}));
                w.area = w.area.united(pathExtents(cr));
                if (w.lineWidth > 0) w.area = w.area.united(strokeExtents(cr, w.lineWidth));
                w.pen = {c.x, c.y};
                break;
            case K::Text:
            case K::Image: w.area = w.area.united(boxOf(c)); break;
            default:
                if (isFigure(c)) {
                    cairo_new_path(cr);
                    appendFigure(cr, c);
                    w.area = w.area.united(pathExtents(cr));
                    if (w.lineWidth > 0) w.area = w.area.united(strokeExtents(cr, w.lineWidth));
                }
                break;
        }
    }
    cairo_new_path(cr);
    bounds_ = w;
    boundsValid_ = true;
    if (sharedBounds_) *sharedBounds_ = w;
    return w.area;
}

bool Graphics::hitTest(Point p) const {
    // Cheap rejection through the cached area. It must come before scratch() below, since bounds()
    // uses the same context.
    if (!bounds().contains(p.x, p.y)) return false;
    cairo_t* cr = scratch();
    double lw = 0;
    bool filling = false;
    Point pen;
    // Pen steps are gathered here rather than in the Cairo path, because curves and figures met
    // during the fill overwrite that path.
    PenFill penFill;
    // Tests the gathered pen path and empties it, so the next fill starts clean. Without an active
    // fill or any steps it reports a miss.
    auto penFillHit = [&] {
        if (!filling || penFill.ops.empty()) return false;
        cairo_new_path(cr);
        penFill.append(cr);
        bool hit = cairo_in_fill(cr, p.x, p.y);
        penFill.ops.clear();
        return hit;
    };
    for (const auto& c : commands_) {
        switch (c.kind) {
            case K::LineStyle: lw = c.width; break;
            case K::NoLine: lw = 0; break;
            case K::BeginFill:
            case K::BeginGradientFill:
                // A new fill ends the one before it, so the pending path is tested first.
                if (penFillHit()) return true;
                filling = true;
                break;
            case K::EndFill:
                if (penFillHit()) return true;
                filling = false;
                break;
            case K::MoveTo:
                pen = {c.x, c.y};
                if (filling) penFill.ops.push_back(moveOp(pen));
                break;
            case K::LineTo:
                if (lw > 0 && nearSegment(p, pen, {c.x, c.y}, lw / 2)) return true;
                if (filling) {
                    // A fill may begin after the pen was placed, as in moveTo, beginFill, lineTo;
                    // the path then needs the current pen as its start.
                    if (penFill.ops.empty()) penFill.ops.push_back(moveOp(pen));
                    penFill.ops.push_back({PathOp::Kind::Line, 0, 0, 0, 0, c.x, c.y});
                }
                pen = {c.x, c.y};
                break;
            case K::CurveTo: {
                PathOp op = cubicOf(pen, {c.cx, c.cy}, {c.x, c.y});
                if (lw > 0) {
                    setCurvePath(cr, pen, op);
                    cairo_set_line_width(cr, lw);
                    if (cairo_in_stroke(cr, p.x, p.y)) return true;
                }
                if (filling) {
                    if (penFill.ops.empty()) penFill.ops.push_back(moveOp(pen));
                    penFill.ops.push_back(op);
                }
                pen = {c.x, c.y};
                break;
            }
            case K::Text:
            case K::Image:
                // The whole box counts, whatever the text or image shows inside it.
                if (boxOf(c).contains(p.x, p.y)) return true;
                break;
            default:
                if (isFigure(c)) {
                    // A figure counts by its area whether or not it is filled (invisible
                    // figures serve as hit areas), and by its outline when one is drawn.
                    cairo_new_path(cr);
                    appendFigure(cr, c);
                    if (cairo_in_fill(cr, p.x, p.y)) return true;
                    if (lw > 0) {
                        cairo_set_line_width(cr, lw);
                        if (cairo_in_stroke(cr, p.x, p.y)) return true;
                    }
                }
                break;
        }
    }
    // A fill still open at the end of the list is tested as if it had ended.
    return penFillHit();
}

}  // namespace pv
