// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Helpers for pixel tests: surfaces filled with a colour and un-premultiplied reads.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "engine/render/Surface.h"

namespace pv::test {

// The argument is plain ARGB, not premultiplied; cairo premultiplies it when painting.
inline Surface filledSurface(int w, int h, std::uint32_t argb) {
    Surface s = Surface::argb(w, h);
    Context cr(s.get());
    // The source operator replaces colour and alpha outright, so a translucent fill is stored as
    // given and not blended with what is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_surface_flush(s.get());
    return s;
}

// Raw premultiplied pixel.
inline std::uint32_t rawPixel(cairo_surface_t* s, int x, int y) {
    // Pending drawing must reach the memory before it is read. The surface needs 4 bytes per pixel
    // and the coordinates must lie inside it, as nothing is checked here.
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    std::uint32_t v;
    std::memcpy(&v, d + std::ptrdiff_t(y) * cairo_image_surface_get_stride(s) + x * 4, 4);
    return v;
}

// The channels are not divided by alpha, so they equal the drawn colour where the pixel is opaque.
inline std::uint32_t rgbAt(cairo_surface_t* s, int x, int y) { return rawPixel(s, x, y) & 0xFFFFFF; }
inline int alphaAt(cairo_surface_t* s, int x, int y) { return int(rawPixel(s, x, y) >> 24); }

inline bool sameBytes(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    // Different sizes return early, which keeps memcmp within both buffers.
    if (h != cairo_image_surface_get_height(b) || stride != cairo_image_surface_get_stride(b)) return false;
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), std::size_t(h) * stride) == 0;
}

}  // namespace pv::test
