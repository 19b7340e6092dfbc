// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/paint/CoverageMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BitmapRenderer.h"

namespace pv {

namespace {

using Kind = GraphicsCommand::Kind;

std::uint32_t pixelAt(const BitmapData& b, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, b.data() + (std::size_t(y) * std::size_t(b.width()) + std::size_t(x)) * 4, 4);
    return p;
}

}  // namespace

CoverageMeasure::CoverageMeasure(const DisplayObject& area, std::uint32_t brushRgb)
    : brush_(brushRgb & 0xFFFFFF), uncovered_(std::size_t(Width) * Height, 0), mirror_(Width, Height, true, 0x00000000) {
    BitmapData areaPixels(Width, Height, false, 0xFFFFFFFF);
    areaPixels.draw(area);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if ((pixelAt(areaPixels, x, y) & 0xFFFFFF) == 0) {
                uncovered_[std::size_t(y) * Width + x] = 1;
                ++total_;
            }
    left_ = total_;
    mirrorSurface_ = cairo_image_surface_create_for_data(mirror_.data(), CAIRO_FORMAT_ARGB32, Width, Height,
                                                         mirror_.stride());
    mirrorContext_ = cairo_create(mirrorSurface_);
}

CoverageMeasure::~CoverageMeasure() {
    cairo_destroy(mirrorContext_);
    cairo_surface_destroy(mirrorSurface_);
}

bool CoverageMeasure::uncoveredAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height && uncovered_[std::size_t(y) * Width + x] != 0;
}

// The reading of a mirror pixel (premultiplied) once the drawing lies over opaque white:
// each channel becomes c + (255 - alpha), as the compositor's "over" gives it.
bool CoverageMeasure::readsAsBrush(std::uint32_t p) const {
    unsigned a = p >> 24;
    auto over = [a](unsigned c) { return std::min(255u, c + 255u - a); };
    std::uint32_t rgb = over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 | over(p & 0xFF);
    return rgb == brush_;
}

void CoverageMeasure::takeOffUnder(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, Width), y1 = std::min(y1, Height);
    for (int y = y0; y < y1 && left_ > 0; ++y) {
        std::uint8_t* flags = uncovered_.data() + std::size_t(y) * Width;
        for (int x = x0; x < x1; ++x) {
            // Skip covered points eight at a time: most of a painted stretch is covered already.
            while (x + 8 <= x1) {
                std::uint64_t eight;
                std::memcpy(&eight, flags + x, 8);
                if (eight) break;
                x += 8;
            }
            if (x < x1 && flags[x] && readsAsBrush(pixelAt(mirror_, x, y))) {
                flags[x] = 0;
                --left_;
            }
        }
    }
}

// Paints the stroke's commands from `from` on onto the mirror, as the renderer paints a
// shape's own drawing (from 0: afresh), and tests the points under them.
void CoverageMeasure::paint(const Shape& stroke, std::size_t from) {
    const auto& cmds = stroke.graphics().commands();
    cairo_t* cr = mirrorContext_;
    if (from == 0) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        painted_ = {};
    }
    Rect changed = GraphicsPainter::bounds(cmds, from, cmds.size(), painted_);
    GraphicsPainter painter(quality_);
    painter.paint(cr, cmds, from, cmds.size(), painted_);
    appendable_ = true;
    if (painted_.hasOpenFill()) {
        // A fill still open is painted for now and redone when the list grows.
        painter.finish(cr, painted_);
        appendable_ = false;
    }
    cairo_surface_flush(mirrorSurface_);
    mirror_.markChanged();
    if (from == 0) {
        takeOffUnder(0, 0, Width, Height);
    } else if (changed.valid) {
        auto lo = [](double v) { return int(std::clamp(std::floor(v), -1.0, double(Width + Height))); };
        auto hi = [](double v) { return int(std::clamp(std::ceil(v), -1.0, double(Width + Height))); };
        takeOffUnder(lo(changed.x) - 1, lo(changed.y) - 1, hi(changed.right()) + 1, hi(changed.bottom()) + 1);
    }
}

void CoverageMeasure::update(const Shape& stroke) {
    const Graphics& g = stroke.graphics();
    std::size_t n = g.commands().size();
    int quality = drawingQualityFor(stroke);
    // The first call always starts afresh (no generation is 0): it also tests the points no
    // segment touches, which read white (all of them count at once for a white brush).
    bool afresh = g.generation() != generation_ || n < consumed_ || quality != quality_ || !appendable_;
    quality_ = quality;
    if (afresh) paint(stroke, 0);
    else if (n > consumed_) paint(stroke, consumed_);
    generation_ = g.generation();
    consumed_ = n;
}

}  // namespace pv
