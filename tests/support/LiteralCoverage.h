// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The plain way of measuring how much of an area a stroke covers, kept as the reference for
// the incremental measure (tests and benchmarks): the uncovered points in a list; at every
// stroke event the stroke shape alone is drawn into a fresh 1200 x 750 bitmap filled with
// opaque white, and every listed point whose pixel has exactly the brush colour is taken
// off. Its cost grows with the stroke: the whole shape is drawn and every point tested.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Shape.h"

namespace pv::test {

class LiteralCoverage {
public:
    static constexpr int Width = 1200;
    static constexpr int Height = 750;

    LiteralCoverage(const DisplayObject& area, std::uint32_t brushRgb) : brush_(brushRgb) {
        BitmapData pixels(Width, Height, false, 0xFFFFFFFF);
        pixels.draw(area);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (pixels.getPixel(x, y) == 0) points_.push_back({x, y});
        total_ = int(points_.size());
    }

    void update(const Shape& stroke) {
        BitmapData pixels(Width, Height, false, 0xFFFFFFFF);
        pixels.draw(stroke);
        for (std::size_t i = 0; i < points_.size();) {
            if (pixels.getPixel(points_[i].x, points_[i].y) == brush_) {
                points_[i] = points_.back();  // order does not matter: swap out in O(1)
                points_.pop_back();
            } else {
                ++i;
            }
        }
    }

    struct Pixel {
        int x, y;
    };
    int total() const { return total_; }
    int left() const { return int(points_.size()); }
    const std::vector<Pixel>& points() const { return points_; }

private:
    std::uint32_t brush_;
    std::vector<Pixel> points_;
    int total_ = 0;
};

}  // namespace pv::test
