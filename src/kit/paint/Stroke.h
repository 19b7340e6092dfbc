// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Stroke: the painting screens' stroke rule. One stroke shape collects every segment of a
// painting: straight segments with round ends and joins, of one width and colour at full
// opacity, each from the previous point to the current one. Nothing is ever taken out of
// the shape, so a new segment only adds paint over what is there (the renderer draws it on
// its own, over the earlier ones).
#pragma once

#include <cstdint>

#include "engine/display/Shape.h"
#include "engine/base/geom.h"

namespace pv {

class Stroke {
public:
    Stroke(double width, std::uint32_t rgb);

    const ShapePtr& shape() const { return shape_; }
    double width() const { return width_; }
    std::uint32_t color() const { return color_; }
    Point previous() const { return previous_; }

    // The width and colour of the segments from now on (earlier ones keep theirs).
    void setStyle(double width, std::uint32_t rgb);
    // A new run of segments starts at p (a press): the next segment begins here.
    void startAt(Point p);
    // A segment from the previous point to p; p becomes the previous point.
    void extendTo(Point p);

private:
    ShapePtr shape_;
    double width_;
    std::uint32_t color_;
    Point previous_;
};

}  // namespace pv
