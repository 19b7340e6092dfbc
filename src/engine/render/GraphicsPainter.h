// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Replays a Graphics command list into a Cairo context (user space = the shape's space).
//
// Each line segment is stroked on its own, with round caps and joins, over what was drawn
// before; so a range of appended commands can be painted onto an earlier drawing of the
// same list and the result equals a fresh drawing of the whole list. The painter state
// (line style, fill, pen) carries over between ranges for that purpose.
//
// A partly covered edge pixel of a stroke never takes exactly the stroke's colour over a
// white ground: the coverage painters count pixels of exactly the brush colour, and only
// pixels under the stroke's body may count.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "engine/base/geom.h"
#include "engine/display/Graphics.h"
#include "engine/display/GraphicsPath.h"

namespace pv {

struct PainterState {
    double lineWidth = 0;  // 0: no line
    Paint line;
    enum class Fill { None, Solid, Gradient } fill = Fill::None;
    Paint fillPaint;
    Gradient gradient;
    Point pen{0, 0};
    // Fill outlined by moveTo/lineTo/curveTo, painted when the fill ends.
    std::vector<PathOp> openFill;
    struct Segment {
        Point from, ctrl, to;
        bool curve;
        double width;
        Paint paint;
    };
    std::vector<Segment> openFillSegments;  // restroked over the fill when it is painted

    bool hasOpenFill() const { return !openFill.empty(); }
};

class GraphicsPainter {
public:
    // quality 1: no antialiasing; 2: fast antialiasing of fills; 3: the best; bitmap fills
    // smoothed only at 3.
    explicit GraphicsPainter(int quality) : quality_(quality) {}

    // Paints commands [from, to) and advances the state.
    void paint(cairo_t* cr, const std::vector<GraphicsCommand>& cmds, std::size_t from, std::size_t to,
               PainterState& state) const;
    // Paints a fill that is still open at the end of the list (a copy of the state is
    // enough: the open fill stays open for later ranges).
    void finish(cairo_t* cr, const PainterState& state) const;

    // Local bounds of what commands [from, to) draw, given the state before them (strokes,
    // text and images included, one unit of slack for antialiasing).
    static Rect bounds(const std::vector<GraphicsCommand>& cmds, std::size_t from, std::size_t to,
                       PainterState state);

    // Highest partial coverage (0..255) a stroke of this colour may leave on an edge pixel
    // so that, over white, the pixel cannot read as the exact colour. 255: no limit.
    static int edgeCoverageLimit(std::uint32_t rgb);

private:
    void strokeCurrentPath(cairo_t* cr, double width, const Paint& paint) const;
    void fillCurrentPath(cairo_t* cr, const PainterState& st) const;
    void figure(cairo_t* cr, const PainterState& st) const;
    void segment(cairo_t* cr, const PainterState::Segment& s) const;
    void endFill(cairo_t* cr, PainterState& st) const;
    cairo_antialias_t antialias(bool stroke) const;

    int quality_;
};

}  // namespace pv
