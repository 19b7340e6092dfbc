#include "kit/paint/CoverageMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BitmapRenderer.h"

namespace pv {

namespace {

using Kind = GraphicsCommand::Kind;

bool isLineCommand(Kind k) {
    return k == Kind::LineStyle || k == Kind::NoLine || k == Kind::MoveTo || k == Kind::LineTo || k == Kind::CurveTo;
}

std::uint32_t pixelAt(const BitmapData& b, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, b.data() + (std::size_t(y) * std::size_t(b.width()) + std::size_t(x)) * 4, 4);
    return p;
}

}  // namespace

CoverageMeasure::CoverageMeasure(const DisplayObject& area, std::uint32_t brushRgb)
    : brush_(brushRgb & 0xFFFFFF),
      uncovered_(std::size_t(Width) * Height, 0),
      mirror_(Width, Height, true, 0x00000000),
      piece_(std::make_shared<Shape>()) {
    BitmapData areaPixels(Width, Height, false, 0xFFFFFFFF);
    areaPixels.draw(area);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if ((pixelAt(areaPixels, x, y) & 0xFFFFFF) == 0) {
                uncovered_[std::size_t(y) * Width + x] = 1;
                ++total_;
            }
    left_ = total_;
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
            if (flags[x] && readsAsBrush(pixelAt(mirror_, x, y))) {
                flags[x] = 0;
                --left_;
            }
        }
    }
}

void CoverageMeasure::redrawAll(const Shape& stroke) {
    mirror_.fillRect(Rect::of(0, 0, Width, Height), 0x00000000);
    mirror_.draw(stroke);
    takeOffUnder(0, 0, Width, Height);
    lineWidth_ = 0;
    line_ = {};
    pen_ = {};
    for (const auto& c : stroke.graphics().commands()) {
        if (c.kind == Kind::LineStyle) lineWidth_ = c.width > 0 ? c.width : 0, line_ = c.paint;
        else if (c.kind == Kind::NoLine) lineWidth_ = 0;
        else if (c.kind == Kind::MoveTo || c.kind == Kind::LineTo || c.kind == Kind::CurveTo) pen_ = {c.x, c.y};
    }
}

void CoverageMeasure::drawSegment(const GraphicsCommand& segment) {
    Graphics& g = piece_->graphics();
    g.clear();
    g.lineStyle(lineWidth_, line_.color, line_.alpha);
    g.moveTo(pen_.x, pen_.y);
    if (segment.kind == Kind::CurveTo) g.curveTo(segment.cx, segment.cy, segment.x, segment.y);
    else g.lineTo(segment.x, segment.y);
    mirror_.draw(*piece_);
    // Everything the segment can touch: half its width and a pixel of edge around its points.
    double pad = lineWidth_ / 2 + 2;
    double l = std::min(pen_.x, segment.x), r = std::max(pen_.x, segment.x);
    double t = std::min(pen_.y, segment.y), b = std::max(pen_.y, segment.y);
    if (segment.kind == Kind::CurveTo) {
        l = std::min(l, segment.cx), r = std::max(r, segment.cx);
        t = std::min(t, segment.cy), b = std::max(b, segment.cy);
    }
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b)) return;
    auto lo = [](double v) { return int(std::clamp(std::floor(v), -1.0, double(Width + Height))); };
    auto hi = [](double v) { return int(std::clamp(std::ceil(v), -1.0, double(Width + Height))); };
    takeOffUnder(lo(l - pad), lo(t - pad), hi(r + pad) + 1, hi(b + pad) + 1);
}

void CoverageMeasure::update(const Shape& stroke) {
    const Graphics& g = stroke.graphics();
    const auto& cmds = g.commands();
    int quality = drawingQualityFor(stroke);
    // The first call always starts afresh (no generation is 0): it also tests the points no
    // segment touches, which read white (all of them count at once for a white brush).
    bool afresh = g.generation() != generation_ || cmds.size() < consumed_ || quality != quality_ ||
                  drawingQualityFor(*piece_) != quality;
    for (std::size_t i = consumed_; !afresh && i < cmds.size(); ++i) afresh = !isLineCommand(cmds[i].kind);
    if (afresh) {
        redrawAll(stroke);
    } else {
        for (std::size_t i = consumed_; i < cmds.size(); ++i) {
            const GraphicsCommand& c = cmds[i];
            switch (c.kind) {
            case Kind::LineStyle:
                lineWidth_ = c.width > 0 ? c.width : 0;
                line_ = c.paint;
                break;
            case Kind::NoLine: lineWidth_ = 0; break;
            case Kind::MoveTo: pen_ = {c.x, c.y}; break;
            default:
                if (lineWidth_ > 0) drawSegment(c);
                pen_ = {c.x, c.y};
                break;
            }
        }
    }
    generation_ = g.generation();
    consumed_ = cmds.size();
    quality_ = quality;
}

}  // namespace pv
