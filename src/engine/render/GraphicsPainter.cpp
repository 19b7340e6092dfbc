// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/GraphicsPainter.h"

#include <cmath>

#include "engine/display/BitmapData.h"
#include "engine/render/Surface.h"
#include "engine/render/TextLayout.h"

namespace pv {

namespace {

using Kind = GraphicsCommand::Kind;

// Cairo has only cubic curves, so the quadratic one is converted. The path's current point must
// already be `from`, as the control points are worked out from it.
void quadTo(cairo_t* cr, Point from, Point c, Point to) {
    PathOp op = cubicOf(from, c, to);
    cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y);
}

// Builds the path of a figure command; false when it has none.
bool figurePath(cairo_t* cr, const GraphicsCommand& c) {
    cairo_new_path(cr);
    if (!isFigure(c)) return false;
    appendFigure(cr, c);
    // A figure that added nothing to the path leaves no current point, and the caller then skips
    // painting.
    return cairo_has_current_point(cr);
}

// The box starts inside out, so the first point sets all four sides. If no point is added, rect()
// sees l > r and returns a default Rect.
struct BoxAcc {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    void add(Point p, double pad) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        l = std::min(l, p.x - pad); r = std::max(r, p.x + pad);
        t = std::min(t, p.y - pad); b = std::max(b, p.y + pad);
    }
    void add(const Rect& rc) {
        if (!rc.valid) return;
        add({rc.x, rc.y}, 0);
        add({rc.right(), rc.bottom()}, 0);
    }
    Rect rect() const { return l <= r && t <= b ? Rect::of(l, t, r - l, b - t) : Rect{}; }
};

// Whether the current fill or line leaves any paint: a fill or line of alpha 0 (an invisible
// backing kept for hit tests) leaves none. Alpha that is not a number counts as paint.
bool fillPaints(const PainterState& st) {
    if (st.fill == PainterState::Fill::Solid) return !(st.fillPaint.alpha <= 0);
    if (st.fill == PainterState::Fill::Gradient) {
        for (const auto& s : st.gradient.stops)
            if (!(s.paint.alpha <= 0)) return true;
        return false;
    }
    return false;
}
bool linePaints(const PainterState& st) { return st.lineWidth > 0 && !(st.line.alpha <= 0); }

void applyStyle(const GraphicsCommand& c, PainterState& st) {
    switch (c.kind) {
    case Kind::LineStyle:
        // Zero stands for no line everywhere in the painter; the comparison also turns negative
        // and NaN widths into zero.
        st.lineWidth = c.width > 0 ? c.width : 0;
        st.line = c.paint;
        break;
    case Kind::NoLine: st.lineWidth = 0; break;
    default: break;
    }
}

}  // namespace

cairo_antialias_t GraphicsPainter::antialias(bool stroke) const {
    if (quality_ <= 1) return CAIRO_ANTIALIAS_NONE;
    if (quality_ >= 3) return CAIRO_ANTIALIAS_BEST;
    // Medium: fills antialias fast. Strokes keep the full coverage grid, as the painted-pixel
    // count of the coverage painter relies on partly covered edges never reading as the
    // brush colour.
    return stroke ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_FAST;
}

// The highest partial coverage a stroke of this colour may keep; 255 means no limit, which holds
// only for white. A colour with a zero channel has distance 255 and gets floor(253.5) = 253. If
// the lowest channel is 240, the distance is 15 and the limit floor(229.5) = 229. Very light
// colours would go negative and are clamped to 0.
int GraphicsPainter::edgeCoverageLimit(std::uint32_t rgb) {
    int lowest = std::min({int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)});
    int distance = 255 - lowest;  // of the channel farthest from white
    if (distance == 0) return 255;
    // Over white a pixel of coverage k reads c + (255 - c) * (255 - k) / 255 per channel;
    // keep that at least 1.5 away from c in the farthest channel, so rounding cannot hide it.
    int limit = static_cast<int>(std::floor(255.0 - 1.5 * 255.0 / distance));
    return std::clamp(limit, 0, 254);
}

void GraphicsPainter::strokeCurrentPath(cairo_t* cr, double width, const Paint& paint) const {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_antialias(cr, antialias(true));
    int limit = edgeCoverageLimit(paint.color);
    // Without antialiasing there is no partial coverage to limit, and white has no limit, so a
    // direct stroke is enough.
    if (quality_ <= 1 || limit >= 255) {
        setSourceColor(cr, paint.color, paint.alpha);
        cairo_stroke(cr);
        return;
    }
    // Rasterise the coverage alone, limit partial coverage, then paint the colour through it.
    double x1, y1, x2, y2;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    // The extents are in user space. All four corners are transformed because under a rotation any
    // of them can become the outermost one in device space.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        l = std::min(l, xs[i]); r = std::max(r, xs[i]); t = std::min(t, ys[i]); b = std::max(b, ys[i]);
    }
    PixelRect area = PixelRect::covering(l, t, r, b, 1);
    // Nothing would be painted, but the path is still dropped, as cairo_stroke() does on the
    // direct way out.
    if (area.empty()) {
        cairo_new_path(cr);
        return;
    }
    // The clip rectangle below replaces the current path, and cairo_save() does not keep paths, so
    // the path is copied. The copy is in user coordinates and must be appended under the same
    // matrix m.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    cairo_new_path(cr);
    // The area is in device pixels, so the rectangle needs the identity matrix. The clip keeps the
    // group surface as small as the stroke instead of the whole target.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
    // The group inherits the line width, caps, joins and antialiasing set above, so the stroke
    // inside it has the same shape as a direct one.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_stroke(cr);
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_surface_t* cs = nullptr;
    // Only an 8-bit alpha image can be edited here; with any other group surface the coverage is
    // used as it is.
    if (cairo_pattern_get_surface(coverage, &cs) == CAIRO_STATUS_SUCCESS && cs &&
        cairo_surface_get_type(cs) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(cs) == CAIRO_FORMAT_A8) {
        cairo_surface_flush(cs);
        unsigned char* data = cairo_image_surface_get_data(cs);
        int stride = cairo_image_surface_get_stride(cs), w = cairo_image_surface_get_width(cs),
            h = cairo_image_surface_get_height(cs);
        auto cap = static_cast<unsigned char>(limit);
        // Full coverage stays 255, so the core of the line keeps its exact colour. With a limit of
        // 229, a pixel of 240 drops to 229 and one of 100 stays.
        for (int y = 0; data && y < h; ++y) {
            unsigned char* row = data + std::ptrdiff_t(y) * stride;
            for (int x = 0; x < w; ++x)
                if (row[x] != 255 && row[x] > cap) row[x] = cap;
        }
        cairo_surface_mark_dirty(cs);
    }
    // The group pattern is placed for the transform in force when it was popped.
    setSourceColor(cr, paint.color, paint.alpha);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_restore(cr);
    cairo_path_destroy(path);
    cairo_new_path(cr);
}

// Fills with the state's current fill and keeps the path, because figure() strokes the same path
// afterwards. With Fill::None nothing is painted.
void GraphicsPainter::fillCurrentPath(cairo_t* cr, const PainterState& st) const {
    cairo_set_antialias(cr, antialias(false));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (st.fill == PainterState::Fill::Solid) {
        setSourceColor(cr, st.fillPaint.color, st.fillPaint.alpha);
        cairo_fill_preserve(cr);
    } else if (st.fill == PainterState::Fill::Gradient) {
        const Gradient& g = st.gradient;
        // Both circles of the radial gradient share one centre and the inner radius is 0, so the
        // colours run from the centre out to g.r.
        cairo_pattern_t* p = g.kind == Gradient::Kind::Radial
                                 ? cairo_pattern_create_radial(g.x1, g.y1, 0, g.x1, g.y1, std::max(0.0, g.r))
                                 : cairo_pattern_create_linear(g.x1, g.y1, g.x2, g.y2);
        for (const auto& s : g.stops) {
            std::uint32_t c = s.paint.color;
            cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), ((c >> 16) & 0xFF) / 255.0,
                                              ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                              std::clamp(s.paint.alpha, 0.0, 1.0));
        }
        // Beyond the first and last stops the end colours continue; otherwise those parts of the
        // shape would stay unpainted.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
}

void GraphicsPainter::figure(cairo_t* cr, const PainterState& st) const {
    // The fill goes first because half the line's width lies inside the shape and would be covered
    // by it.
    if (st.fill != PainterState::Fill::None) fillCurrentPath(cr, st);
    if (st.lineWidth > 0) strokeCurrentPath(cr, st.lineWidth, st.line);
    cairo_new_path(cr);
}

// Strokes one piece as a path of its own with the style saved in it, as the style may change
// between pieces. Round caps close the gaps where pieces meet.
void GraphicsPainter::segment(cairo_t* cr, const PainterState::Segment& s) const {
    cairo_new_path(cr);
    cairo_move_to(cr, s.from.x, s.from.y);
    if (s.curve) quadTo(cr, s.from, s.ctrl, s.to);
    else cairo_line_to(cr, s.to.x, s.to.y);
    strokeCurrentPath(cr, s.width, s.paint);
}

// Paints the collected shape with the fill still held in st, so callers must run this before they
// change st.fill. It then empties the collected path and segments but leaves st.fill alone.
void GraphicsPainter::endFill(cairo_t* cr, PainterState& st) const {
    if (st.hasOpenFill()) {
        cairo_new_path(cr);
        appendPathOps(cr, st.openFill);
        cairo_close_path(cr);
        fillCurrentPath(cr, st);
        cairo_new_path(cr);
        // The outline was drawn before the fill closed; put it back on top.
        for (const auto& s : st.openFillSegments) segment(cr, s);
    }
    st.openFill.clear();
    st.openFillSegments.clear();
}

void GraphicsPainter::finish(cairo_t* cr, const PainterState& state) const {
    if (!state.hasOpenFill()) return;
    // endFill() clears what it paints, so it works on a copy. The caller's fill stays open, and
    // later commands can go on extending it.
    PainterState copy = state;
    cairo_save(cr);
    endFill(cr, copy);
    cairo_restore(cr);
}

// Paints commands `from` up to but not including `to`. Passing the same st with the next range
// continues the drawing; a `to` past the end is cut to the list size.
void GraphicsPainter::paint(cairo_t* cr, const std::vector<GraphicsCommand>& cmds, std::size_t from,
                            std::size_t to, PainterState& st) const {
    to = std::min(to, cmds.size());
    cairo_save(cr);
    for (std::size_t i = from; i < to; ++i) {
        const GraphicsCommand& c = cmds[i];
        switch (c.kind) {
        case Kind::LineStyle:
        case Kind::NoLine: applyStyle(c, st); break;
        case Kind::BeginFill:
        case Kind::BeginGradientFill:
            // The previous shape must be painted before its fill style is overwritten below.
            endFill(cr, st);
            st.fill = c.kind == Kind::BeginFill ? PainterState::Fill::Solid : PainterState::Fill::Gradient;
            st.fillPaint = c.paint;
            st.gradient = c.gradient;
            break;
        case Kind::EndFill:
            endFill(cr, st);
            st.fill = PainterState::Fill::None;
            break;
        case Kind::MoveTo:
            st.pen = {c.x, c.y};
            // Within a fill, a move starts another outline of the same shape, so holes and
            // separate parts are filled together.
            if (st.fill != PainterState::Fill::None) st.openFill.push_back(moveOp(st.pen));
            break;
        case Kind::LineTo:
        case Kind::CurveTo: {
            bool curve = c.kind == Kind::CurveTo;
            PainterState::Segment s{st.pen, {c.cx, c.cy}, {c.x, c.y}, curve, st.lineWidth, st.line};
            if (st.fill != PainterState::Fill::None) {
                // A line may follow the start of a fill without a move; the outline then begins at
                // the pen, which keeps its place across fills.
                if (st.openFill.empty()) st.openFill.push_back(moveOp(st.pen));
                if (curve) {
                    st.openFill.push_back(cubicOf(st.pen, s.ctrl, s.to));
                } else {
                    PathOp op{PathOp::Kind::Line};
                    op.x = s.to.x, op.y = s.to.y;
                    st.openFill.push_back(op);
                }
                // Kept with its current style so that endFill() can repaint it over the fill.
                if (st.lineWidth > 0) st.openFillSegments.push_back(s);
            }
            // Stroked at once, so lines appear even while their fill is still open.
            if (st.lineWidth > 0) segment(cr, s);
            st.pen = s.to;
            break;
        }
        case Kind::Rect:
        case Kind::RoundRect:
        case Kind::Circle:
        case Kind::Ellipse:
        case Kind::Polygon:
        case Kind::Path:
            // Figures use the current fill and line directly and leave the pen and any open fill
            // path as they were.
            if (figurePath(cr, c)) figure(cr, st);
            cairo_new_path(cr);
            break;
        case Kind::Text: drawTextBox(cr, textStyleOf(c), c.x, c.y, quality_); break;
        case Kind::Image: {
            const auto& img = c.image;
            if (!img || img->width() <= 0 || img->height() <= 0 || c.w <= 0 || c.h <= 0) break;
            // Cairo wants a mutable pointer, but the surface serves only as a source, so the
            // bitmap's pixels are not written.
            cairo_surface_t* src = cairo_image_surface_create_for_data(
                const_cast<unsigned char*>(img->data()), CAIRO_FORMAT_ARGB32, img->width(), img->height(),
                img->stride());
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            // After scaling, one unit is one image pixel: an image 100 wide drawn at c.w = 50 gets
            // a scale of 0.5, and the rectangle below uses the image's own size.
            cairo_scale(cr, c.w / img->width(), c.h / img->height());
            cairo_set_source_surface(cr, src, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), quality_ >= 3 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, 0, 0, img->width(), img->height());
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_surface_destroy(src);
            break;
        }
        }
    }
    cairo_restore(cr);
}

Rect GraphicsPainter::bounds(const std::vector<GraphicsCommand>& cmds, std::size_t from, std::size_t to,
                             PainterState st) {
    BoxAcc acc;
    to = std::min(to, cmds.size());
    for (std::size_t i = from; i < to; ++i) {
        const GraphicsCommand& c = cmds[i];
        double pad = (st.lineWidth > 0 ? st.lineWidth / 2 : 0) + 1;
        switch (c.kind) {
        case Kind::LineStyle:
        case Kind::NoLine: applyStyle(c, st); break;
        case Kind::BeginFill:
        case Kind::BeginGradientFill:
            st.fill = c.kind == Kind::BeginFill ? PainterState::Fill::Solid : PainterState::Fill::Gradient;
            st.fillPaint = c.paint;
            st.gradient = c.gradient;
            break;
        case Kind::EndFill: st.fill = PainterState::Fill::None; break;
        case Kind::MoveTo: st.pen = {c.x, c.y}; break;
        case Kind::LineTo:
        case Kind::CurveTo:
            if (fillPaints(st) || linePaints(st)) {
                acc.add(st.pen, pad);
                acc.add({c.x, c.y}, pad);
                if (c.kind == Kind::CurveTo) acc.add({c.cx, c.cy}, pad);
            }
            st.pen = {c.x, c.y};
            break;
        default: break;
        }
        // A figure with neither a fill nor a line that leaves paint draws nothing.
        if (isFigure(c) && !fillPaints(st) && !linePaints(st)) continue;
        switch (c.kind) {
        case Kind::Rect:
        case Kind::RoundRect:
            acc.add({std::min(c.x, c.x + c.w), std::min(c.y, c.y + c.h)}, pad);
            acc.add({std::max(c.x, c.x + c.w), std::max(c.y, c.y + c.h)}, pad);
            break;
        case Kind::Circle:
            acc.add({c.x - c.r, c.y - c.r}, pad);
            acc.add({c.x + c.r, c.y + c.r}, pad);
            break;
        case Kind::Ellipse:
            acc.add({c.x - c.w, c.y - c.h}, pad);
            acc.add({c.x + c.w, c.y + c.h}, pad);
            break;
        case Kind::Polygon:
            for (const auto& p : c.points) acc.add(p, pad);
            break;
        case Kind::Path: {
            std::vector<PathOp> ops;
            if (parseSvgPath(c.text, ops))
                for (const auto& op : ops) {
                    if (op.kind == PathOp::Kind::Close) continue;
                    acc.add({op.x, op.y}, pad);
                    if (op.kind == PathOp::Kind::Cubic) {
                        acc.add({op.x1, op.y1}, pad);
                        acc.add({op.x2, op.y2}, pad);
                    }
                }
            break;
        }
        case Kind::Text: {
            Rect e = textExtents(textStyleOf(c));
            acc.add(Rect::of(e.x + c.x - 1, e.y + c.y - 1, e.width + 2, e.height + 2));
            break;
        }
        case Kind::Image:
            if (c.image) acc.add(Rect::of(c.x, c.y, c.w, c.h));
            break;
        default: break;
        }
    }
    return acc.rect();
}

}  // namespace pv
