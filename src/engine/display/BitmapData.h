// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BitmapData: a pixel surface (premultiplied ARGB32, the renderer's native format).
// Pixels outside the surface read as 0; pixelInside tells callers whether a point was inside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geom.h"

namespace pv {

class DisplayObject;

class BitmapData {
public:
    // fillColor is 0xAARRGGBB; an opaque bitmap ignores the alpha byte and is always opaque.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool pixelInside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // 0xRRGGBB (un-premultiplied), 0 outside.
    std::uint32_t getPixel(int x, int y) const;
    // 0xAARRGGBB (un-premultiplied), 0 outside.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);
    // Renders a display object (with its children, masks, blends and filters) into this
    // bitmap, with `matrix` mapping the object's own space to the bitmap's; smoothing/quality
    // follow the runtime's drawing quality. Defined by the renderer, the floor above display
    // that can draw (render/BitmapDataDraw.cpp).
    void draw(const DisplayObject& source, const Matrix& matrix = {});

    // Raw premultiplied ARGB32 rows; stride() bytes per row.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }
    // Bumped on every change (Bitmaps showing it redraw).
    std::uint64_t revision() const { return revision_; }
    void markChanged() {
        ++revision_;
        ++changes_;
    }
    // Changes of any bitmap data so far (of this thread's runtime): a host that sees neither
    // this nor the stage's revision move knows the picture is the same.
    static std::uint64_t changesOfAny() { return changes_; }

private:
    int width_, height_;
    bool transparent_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
    static inline thread_local std::uint64_t changes_ = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace pv
