#include "engine/render/Filters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Surface.h"

namespace pv {

namespace {

int radiusOf(double blur) {
    if (!std::isfinite(blur) || blur <= 1) return 0;
    return std::min(static_cast<int>(std::lround(blur / 2)), 255);
}

int passesOf(int quality) { return std::clamp(quality, 1, 3); }

// One box pass over `count` samples of 4 channels each, `step` samples apart.
void blurLine(std::uint8_t* p, int count, std::ptrdiff_t step, int r, std::vector<std::uint32_t>& tmp) {
    if (r <= 0 || count <= 0) return;
    tmp.resize(std::size_t(count) * 4);
    for (int i = 0; i < count; ++i)
        for (int ch = 0; ch < 4; ++ch) tmp[std::size_t(i) * 4 + ch] = p[i * step + ch];
    const std::uint32_t window = std::uint32_t(2 * r + 1);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto sample = [&](int i, int ch) -> std::uint32_t { return i < 0 || i >= count ? 0 : tmp[std::size_t(i) * 4 + ch]; };
    for (int i = -r; i <= r; ++i)
        for (int ch = 0; ch < 4; ++ch) sum[ch] += sample(i, ch);
    for (int i = 0; i < count; ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            p[i * step + ch] = static_cast<std::uint8_t>((sum[ch] + window / 2) / window);
            sum[ch] += sample(i + r + 1, ch);
            sum[ch] -= sample(i - r, ch);
        }
    }
}

}  // namespace

int filterMarginX(const Filter& f, double scale) { return radiusOf(f.blurX * scale) * passesOf(f.quality) + 1; }
int filterMarginY(const Filter& f, double scale) { return radiusOf(f.blurY * scale) * passesOf(f.quality) + 1; }

void boxBlur(cairo_surface_t* surface, double blurX, double blurY, int passes) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return;
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    if (!data || w <= 0 || h <= 0) return;
    int rx = radiusOf(blurX), ry = radiusOf(blurY);
    std::vector<std::uint32_t> tmp;
    for (int pass = 0; pass < passesOf(passes); ++pass) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurLine(data + std::ptrdiff_t(y) * stride, w, 4, rx, tmp);
        if (ry > 0)
            for (int x = 0; x < w; ++x) blurLine(data + std::ptrdiff_t(x) * 4, h, stride, ry, tmp);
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
            double a = std::min(1.0, (d[x] >> 24) / 255.0 * strength) * alpha;
            auto A = static_cast<std::uint32_t>(std::lround(a * 255));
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
