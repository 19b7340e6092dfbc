// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Small helpers around Cairo image surfaces: a reference-counted handle and integer
// pixel rectangles.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pv {

// Pixel rectangle (integer device coordinates).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    PixelRect intersected(const PixelRect& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        int l = std::min(x, o.x), t = std::min(y, o.y);
        int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool containsRect(const PixelRect& o) const {
        return o.empty() || (o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    PixelRect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    PixelRect expanded(int mx, int my) const { return empty() ? *this : PixelRect{x - mx, y - my, w + 2 * mx, h + 2 * my}; }
    bool operator==(const PixelRect&) const = default;

    // The smallest pixel rectangle covering a real-valued box (plus `margin` pixels).
    static PixelRect covering(double l, double t, double r, double b, int margin = 0) {
        if (!(r >= l) || !(b >= t)) return {};
        constexpr double Limit = 1 << 28;  // keeps absurd coordinates from overflowing int
        l = std::clamp(l, -Limit, Limit); r = std::clamp(r, -Limit, Limit);
        t = std::clamp(t, -Limit, Limit); b = std::clamp(b, -Limit, Limit);
        int il = static_cast<int>(std::floor(l)) - margin, it = static_cast<int>(std::floor(t)) - margin;
        int ir = static_cast<int>(std::ceil(r)) + margin, ib = static_cast<int>(std::ceil(b)) + margin;
        return {il, it, ir - il, ib - it};
    }
};

// Owning, copyable handle of a cairo surface (copies share the surface).
class Surface {
public:
    Surface() = default;
    // Takes over one reference.
    explicit Surface(cairo_surface_t* s) : s_(s) {}
    Surface(const Surface& o) : s_(o.s_ ? cairo_surface_reference(o.s_) : nullptr) {}
    Surface(Surface&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Surface& operator=(Surface o) noexcept { std::swap(s_, o.s_); return *this; }
    ~Surface() { if (s_) cairo_surface_destroy(s_); }

    // A cleared ARGB32 surface; null when the size is empty or the allocation fails.
    static Surface argb(int w, int h) {
        if (w <= 0 || h <= 0) return {};
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return {};
        }
        return Surface(s);
    }

    // An image surface whose pixels are not cleared (for one that is read only where it has
    // been written); null when the size is empty or the allocation fails.
    static Surface uncleared(cairo_format_t format, int w, int h) {
        if (w <= 0 || h <= 0) return {};
        const int stride = cairo_format_stride_for_width(format, w);
        if (stride <= 0) return {};
        void* pixels = std::malloc(std::size_t(stride) * std::size_t(h));
        if (!pixels) return {};
        cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), format, w, h, stride);
        static cairo_user_data_key_t ownsPixels;
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_set_user_data(s, &ownsPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            std::free(pixels);
            return {};
        }
        return Surface(s);
    }

    cairo_surface_t* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    int width() const { return s_ ? cairo_image_surface_get_width(s_) : 0; }
    int height() const { return s_ ? cairo_image_surface_get_height(s_) : 0; }
    std::size_t bytes() const { return s_ ? std::size_t(cairo_image_surface_get_stride(s_)) * height() : 0; }

private:
    cairo_surface_t* s_ = nullptr;
};

// Owning, copyable handle of a cairo region of pixels (empty by default; copies are deep).
class Region {
public:
    Region() : r_(cairo_region_create()) {}
    explicit Region(const PixelRect& rect) {
        cairo_rectangle_int_t ri{rect.x, rect.y, rect.w, rect.h};
        r_ = cairo_region_create_rectangle(&ri);
    }
    Region(const Region& o) : r_(cairo_region_copy(o.r_)) {}
    Region& operator=(const Region& o) {
        if (this != &o) {
            cairo_region_destroy(r_);
            r_ = cairo_region_copy(o.r_);
        }
        return *this;
    }
    ~Region() { cairo_region_destroy(r_); }

    cairo_region_t* get() const { return r_; }
    bool empty() const { return cairo_region_is_empty(r_); }

private:
    cairo_region_t* r_;
};

// Owning handle of a cairo context.
class Context {
public:
    explicit Context(cairo_surface_t* target) : cr_(cairo_create(target)) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { cairo_destroy(cr_); }
    cairo_t* get() const { return cr_; }
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

// Whether s is a working image surface (what the renderer draws on and the PNG writer takes).
inline bool isImageSurface(cairo_surface_t* s) {
    return s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE;
}

// 0xRRGGBB + alpha as a Cairo source.
inline void setSourceColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

}  // namespace pv
