// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/Filters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Surface.h"

namespace pv {

namespace {

// Half the window without its centre pixel: blur 10 gives radius 5 and a window of 11. Radius 0
// means no blur on that axis, and the cap of 255 limits the window to 511.
int radiusOf(double blur) {
    if (!std::isfinite(blur) || blur <= 1) return 0;
    return std::min(static_cast<int>(std::lround(blur / 2)), 255);
}

int passesOf(int quality) { return std::clamp(quality, 1, 3); }

// Rounded division by the window size, as a multiply and shift.
struct Divider {
    // With window 3 and sum 2, the product is about 0.67 in units of 2^32; adding half gives 1.17,
    // and the shift leaves 1. A sum is at most 255 times the window, so the result fits a byte.
    explicit Divider(std::uint32_t window) : mul((std::uint64_t(1) << 32) / window), half(std::uint64_t(1) << 31) {}
    std::uint8_t operator()(std::uint32_t sum) const { return static_cast<std::uint8_t>((sum * mul + half) >> 32); }
    std::uint64_t mul, half;
};

// Horizontal box pass over one row of w pixels (4 bytes each).
void blurRow(std::uint8_t* row, int w, int r, std::vector<std::uint8_t>& padded) {
    // The row gets r clear pixels before it and r + 1 after it. The last one is there because the
    // loop still adds a pixel to the sum after writing the final output.
    padded.assign(std::size_t(w + 2 * r + 1) * 4, 0);
    std::memcpy(padded.data() + std::size_t(r) * 4, row, std::size_t(w) * 4);
    Divider div(std::uint32_t(2 * r + 1));
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2 * r + 1; ++i)
        for (int ch = 0; ch < 4; ++ch) sum[ch] += padded[std::size_t(i) * 4 + ch];
    // The next pixel to enter lies just right of the first window, and the next to leave is its
    // leftmost one.
    const std::uint8_t* add = padded.data() + std::size_t(2 * r + 1) * 4;
    const std::uint8_t* sub = padded.data();
    for (int x = 0; x < w; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
            // Writing in place is possible because the sums read only from the padded copy.
            row[x * 4 + ch] = div(sum[ch]);
            sum[ch] += add[ch];
            sum[ch] -= sub[ch];
        }
        add += 4;
        sub += 4;
    }
}

// Vertical box pass, row by row (cache friendly): running column sums over a copy.
void blurColumns(std::uint8_t* data, int w, int h, int stride, int r, std::vector<std::uint8_t>& copy,
                 std::vector<std::uint32_t>& sums) {
    // Rows are overwritten from the top while windows further down still need their old values,
    // hence the copy.
    copy.assign(data, data + std::size_t(h) * stride);
    sums.assign(std::size_t(w) * 4, 0);
    Divider div(std::uint32_t(2 * r + 1));
    auto rowOf = [&](int y) { return copy.data() + std::size_t(y) * stride; };
    // The window of row 0 covers rows 0 to r; those above the surface add nothing. The limit h - 1
    // covers surfaces shorter than the radius.
    for (int y = 0; y <= std::min(r, h - 1); ++y) {
        const std::uint8_t* src = rowOf(y);
        for (int i = 0; i < w * 4; ++i) sums[i] += src[i];
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = data + std::size_t(y) * stride;
        for (int i = 0; i < w * 4; ++i) out[i] = div(sums[i]);
        // Moves the window on to y + 1: with r = 2 and y = 5, row 8 enters and row 3 leaves, which
        // gives rows 4 to 8 for y = 6.
        int in = y + r + 1, outRow = y - r;
        if (in < h) {
            const std::uint8_t* src = rowOf(in);
            for (int i = 0; i < w * 4; ++i) sums[i] += src[i];
        }
        if (outRow >= 0) {
            const std::uint8_t* src = rowOf(outRow);
            for (int i = 0; i < w * 4; ++i) sums[i] -= src[i];
        }
    }
}

}  // namespace

// Each pass spreads the drawing by one radius: blur 10 at scale 1 with quality 2 gives 5 * 2 + 1 =
// 11.
int filterMarginX(const Filter& f, double scale) { return radiusOf(f.blurX * scale) * passesOf(f.quality) + 1; }
int filterMarginY(const Filter& f, double scale) { return radiusOf(f.blurY * scale) * passesOf(f.quality) + 1; }

void boxBlur(cairo_surface_t* surface, double blurX, double blurY, int passes) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return;
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    if (!data || w <= 0 || h <= 0) return;
    int rx = radiusOf(blurX), ry = radiusOf(blurY);
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint32_t> sums;
    for (int pass = 0; pass < passesOf(passes); ++pass) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurRow(data + std::ptrdiff_t(y) * stride, w, rx, buffer);
        if (ry > 0) blurColumns(data, w, h, stride, ry, buffer, sums);
    }
    cairo_surface_mark_dirty(surface);
}

void applyFilter(cairo_surface_t* surface, const Filter& f, double scale) {
    if (!surface) return;
    if (f.kind == Filter::Kind::Blur) {
        boxBlur(surface, f.blurX * scale, f.blurY * scale, f.quality);
        return;
    }
    // Glow: the drawing's alpha, blurred, scaled by the strength, in the glow colour,
    // beneath the drawing.
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // The glow has the size of the drawing's surface, so the margin must already be part of that
    // surface or the glow is cut off.
    Surface glow = Surface::argb(w, h);
    if (!glow) return;
    cairo_surface_flush(surface);
    const std::uint8_t* src = cairo_image_surface_get_data(surface);
    std::uint8_t* dst = cairo_image_surface_get_data(glow.get());
    int ss = cairo_image_surface_get_stride(surface), ds = cairo_image_surface_get_stride(glow.get());
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + std::ptrdiff_t(y) * ss);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * ds);
        for (int x = 0; x < w; ++x) d[x] = s[x] & 0xFF000000u;
    }
    cairo_surface_mark_dirty(glow.get());
    boxBlur(glow.get(), f.blurX * scale, f.blurY * scale, f.quality);
    cairo_surface_flush(glow.get());
    double strength = std::isfinite(f.strength) ? std::max(0.0, f.strength) : 0;
    double alpha = std::isfinite(f.alpha) ? std::clamp(f.alpha, 0.0, 1.0) : 0;
    std::uint32_t r = (f.color >> 16) & 0xFF, g = (f.color >> 8) & 0xFF, b = f.color & 0xFF;
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * ds);
        for (int x = 0; x < w; ++x) {
            // The strength is limited to full coverage before the alpha applies, so alpha is the
            // ceiling. Blurred alpha 64 with strength 2 and alpha 1 gives about 0.502, so A is
            // 128.
            double a = std::min(1.0, (d[x] >> 24) / 255.0 * strength) * alpha;
            auto A = static_cast<std::uint32_t>(std::lround(a * 255));
            // Cairo expects premultiplied colour: a channel of 200 at A = 128 is stored as (200 *
            // 128 + 127) / 255 = 100.
            d[x] = (A << 24) | (((r * A + 127) / 255) << 16) | (((g * A + 127) / 255) << 8) | ((b * A + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(glow.get());
    Context cr(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(surface);
}

}  // namespace pv
