// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BitmapData pixels: premultiplied ARGB32 in native byte order (Cairo's CAIRO_FORMAT_ARGB32),
// so the renderer can wrap them in a Cairo image surface without conversion.
#include "engine/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pv {

namespace {

// Largest side accepted; larger requests are clamped (a corrupt size must not exhaust memory).
constexpr int MaxSide = 8192;

// Scales each colour byte by alpha / 255, rounded, without dividing. For colour 200 and alpha 128,
// t = 25728, and (100 + 25728) >> 8 gives 100.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) {
        std::uint32_t t = c * a + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

// Rounding above loses detail, so a colour may come back slightly different: 100 at alpha 128
// gives (25500 + 64) / 128 = 199, not the 200 it began as. The cap keeps a colour byte larger than
// its alpha from spilling into the next channel.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

int clampSide(int v) { return std::clamp(v, 0, MaxSide); }

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(clampSide(width)), height_(clampSide(height)), transparent_(transparent) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    fillRect(Rect::of(0, 0, width_, height_), fillColor);
    // The fill may already have bumped the revision; every new surface starts at 1, whether or not
    // it had pixels to fill.
    revision_ = 1;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!pixelInside(x, y)) return 0;
    std::uint32_t p;
    std::memcpy(&p, pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4, 4);
    return unpremultiply(p);
}

std::uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!pixelInside(x, y)) return;
    // Alpha must be forced before premultiplying, or an opaque surface would store darkened
    // colours.
    if (!transparent_) argb |= 0xFF000000;
    std::uint32_t p = premultiply(argb);
    std::memcpy(pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4, &p, 4);
    markChanged();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!r.valid) return;
    if (!transparent_) argb |= 0xFF000000;
    std::uint32_t p = premultiply(argb);
    // Pixels whose top-left corner lies in the rectangle, clipped to the surface.
    auto lo = [](double v, int max) { return std::isfinite(v) ? static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, double(max))) : 0; };
    // Each edge goes to the nearest pixel boundary, halves down: 2.5 gives 2 and 2.6 gives 3.
    // Rectangles sharing an edge therefore neither overlap nor leave a gap. A non-finite edge
    // becomes 0, so an infinite width fills nothing.
    int x0 = lo(r.x, width_), x1 = lo(r.x + r.width, width_);
    int y0 = lo(r.y, height_), y1 = lo(r.y + r.height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * stride();
        for (int x = x0; x < x1; ++x) std::memcpy(row + x * 4, &p, 4);
    }
    markChanged();
}

}  // namespace pv
