// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CoverageMeasure: how much of an area a stroke shape covers, counted exactly as the plain
// method counts it, but incrementally.
//
// The plain method: draw the stroke shape alone into a fresh Width x Height bitmap filled
// with opaque white, in the shape's own coordinates, and take every area point whose pixel
// has exactly the brush colour off the list of uncovered points. Points taken off never
// come back.
//
// Here the measure keeps a transparent mirror of the shape's own drawing, painted by the
// renderer's own painter as the renderer paints a shape: each segment on its own over the
// earlier ones. So painting the newest segment onto the mirror gives the very pixels a fresh
// drawing of the whole shape would; only the points under that segment can change their
// reading over white, and only they are tested. The
// uncovered points are flags in a Width x Height grid with a count, so taking one off costs
// O(1) and a stroke event costs the area under its segment, however long the stroke is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/Shape.h"
#include "engine/render/GraphicsPainter.h"

namespace pv {

class CoverageMeasure {
public:
    static constexpr int Width = 1200;
    static constexpr int Height = 750;

    // The area: every pixel that has exactly RGB 0 when `area` is drawn in its own
    // coordinates into a Width x Height bitmap filled with opaque white (soft grey edges and
    // transparent black do not belong to it).
    CoverageMeasure(const DisplayObject& area, std::uint32_t brushRgb);
    ~CoverageMeasure();
    CoverageMeasure(const CoverageMeasure&) = delete;
    CoverageMeasure& operator=(const CoverageMeasure&) = delete;

    int total() const { return total_; }
    int left() const { return left_; }
    int covered() const { return total_ - left_; }
    std::uint32_t brushColor() const { return brush_; }
    bool uncoveredAt(int x, int y) const;

    // Brings the count up to date with the stroke shape as it is now. Segments appended
    // since the last call are drawn and tested one by one; any other change (a cleared
    // shape, commands other than lines, another drawing quality) draws the whole shape
    // afresh and tests every point left.
    void update(const Shape& stroke);

private:
    bool readsAsBrush(std::uint32_t premultiplied) const;
    void takeOffUnder(int x0, int y0, int x1, int y1);
    void paint(const Shape& stroke, std::size_t from);

    std::uint32_t brush_;
    std::vector<std::uint8_t> uncovered_;  // 1 per area point still uncovered
    int total_ = 0;
    int left_ = 0;
    BitmapData mirror_;  // the stroke shape's own drawing, on transparent
    cairo_surface_t* mirrorSurface_ = nullptr;
    cairo_t* mirrorContext_ = nullptr;
    // How far the stroke shape has been painted, and the painter's state there.
    std::uint64_t generation_ = 0;
    std::size_t consumed_ = 0;
    int quality_ = 0;
    bool appendable_ = false;
    PainterState painted_;
};

}  // namespace pv
