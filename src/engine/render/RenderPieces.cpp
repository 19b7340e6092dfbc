// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/RenderPieces.h"

#include <cstdlib>

#include "engine/display/Container.h"

namespace pv::render {

Record recordOf(const Piece& p) { return {p.weak, p.obj, p.sig, p.place, p.bounds, p.hasDamage, p.damage}; }

std::vector<Record> recordsOf(const std::vector<Piece>& pieces) {
    std::vector<Record> out;
    out.reserve(pieces.size());
    for (const auto& p : pieces) out.push_back(recordOf(p));
    return out;
}

Matrix chainOf(const DisplayObject& o) {
    Matrix m = o.localMatrix();
    // Each parent's matrix goes on the left, so a point passes through the object's own transform
    // first and the top ancestor's last.
    for (const Container* p = o.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

const DisplayObject* topOf(const DisplayObject& o) {
    const DisplayObject* t = &o;
    while (t->parent()) t = t->parent();
    return t;
}

std::weak_ptr<const DisplayObject> weakOf(const DisplayObject& o) {
    return std::weak_ptr<const DisplayObject>(o.weak_from_this());
}

bool sameObject(const std::weak_ptr<const DisplayObject>& w, const DisplayObject* o) {
    // Comparing addresses alone is not enough, since a new object may reuse a freed one's address.
    auto locked = w.lock();
    return locked && locked.get() == o;
}

PixelRect deviceRect(const Rect& local, const Matrix& m, int margin) {
    Rect r = m.applyBounds(local);
    if (!r.valid) return {};
    return PixelRect::covering(r.x, r.y, r.right(), r.bottom(), margin);
}

namespace {

const cairo_user_data_key_t OpaqueCoreKey{};

// Whether the pixels [x0, x1) of row y are opaque.
bool rowOpaque(const unsigned char* data, int stride, int y, int x0, int x1) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    std::uint32_t all = 0xFF000000u;
    for (int x = x0; x < x1; ++x) all &= row[x];
    return (all & 0xFF000000u) == 0xFF000000u;
}

// A large rectangle of opaque pixels within `area` (surface pixels), found from its middle:
// the opaque run along the middle row, grown up and down while whole rows of it stay opaque,
// or the run along the middle column, as wide as all its rows are opaque round the middle;
// the larger of the two (rows are read along memory). A backdrop gives its whole area, a card
// with rounded corners its body between the corners; a drawing whose middle is not opaque
// gives none.
PixelRect findOpaqueCore(cairo_surface_t* s, const PixelRect& area) {
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return {};
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const PixelRect a = area.intersected({0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    if (!data || a.empty()) return {};
    auto opaque = [&](int x, int y) {
        return (reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] >> 24) == 0xFF;
    };
    const int cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    if (!opaque(cx, cy)) return {};
    // Along the middle row, then rows above and below.
    int x0 = cx, x1 = cx + 1;
    while (x0 > a.x && opaque(x0 - 1, cy)) --x0;
    while (x1 < a.right() && opaque(x1, cy)) ++x1;
    int y0 = cy, y1 = cy + 1;
    while (y0 > a.y && rowOpaque(data, stride, y0 - 1, x0, x1)) --y0;
    while (y1 < a.bottom() && rowOpaque(data, stride, y1, x0, x1)) ++y1;
    const PixelRect byRow{x0, y0, x1 - x0, y1 - y0};
    // Along the middle column, then as wide as every row of it is opaque round the middle
    // (a long shelf with rounded ends: nearly all of it).
    y0 = cy, y1 = cy + 1;
    while (y0 > a.y && opaque(cx, y0 - 1)) --y0;
    while (y1 < a.bottom() && opaque(cx, y1)) ++y1;
    int left = a.x, right = a.right();
    for (int y = y0; y < y1 && right - left > byRow.w * byRow.h / std::max(1, y1 - y0); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        int l = cx, r = cx + 1;
        while (l > left && (row[l - 1] >> 24) == 0xFF) --l;
        while (r < right && (row[r] >> 24) == 0xFF) ++r;
        left = l, right = r;
    }
    const PixelRect byColumn{left, y0, right - left, y1 - y0};
    return double(byRow.w) * byRow.h >= double(byColumn.w) * byColumn.h ? byRow : byColumn;
}

}  // namespace

PixelRect opaqueCore(const Piece& p, const PixelRect& within) {
    if (!p.surf || !p.still || p.transformed) return {};
    cairo_surface_t* s = p.surf.get();
    // Found over the whole drawing (surface pixels), so a drawing that moves keeps it.
    auto* known = static_cast<PixelRect*>(cairo_surface_get_user_data(s, &OpaqueCoreKey));
    if (!known) {
        auto* fresh = new PixelRect(findOpaqueCore(s, p.bounds.translated(-p.x, -p.y)));
        if (cairo_surface_set_user_data(s, &OpaqueCoreKey, fresh, [](void* d) { delete static_cast<PixelRect*>(d); }) !=
            CAIRO_STATUS_SUCCESS) {
            PixelRect core = *fresh;
            delete fresh;
            return core.translated(p.x, p.y).intersected(within);
        }
        known = fresh;
    }
    return known->translated(p.x, p.y).intersected(within);
}

PixelRect grownArea(const PixelRect& have, const PixelRect& need, int room, const PixelRect& limit) {
    if (have.empty()) return need.expanded(room, room).intersected(limit);
    PixelRect u = have.united(need);
    int l = u.x, t = u.y, r = u.right(), b = u.bottom();
    if (need.x < have.x) l -= room;
    if (need.y < have.y) t -= room;
    if (need.right() > have.right()) r += room;
    if (need.bottom() > have.bottom()) b += room;
    return PixelRect{l, t, r - l, b - t}.intersected(limit);
}

namespace {

void freePixels(void* pixels) { std::free(pixels); }
const cairo_user_data_key_t PixelsKey{};

}  // namespace

Surface enlarged(const Surface& from, const PixelRect& fromArea, const PixelRect& to) {
    if (to.empty()) return {};
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, to.w);
    if (stride <= 0) return {};
    auto* pixels = static_cast<unsigned char*>(std::malloc(std::size_t(stride) * std::size_t(to.h)));
    if (!pixels) return {};
    cairo_surface_t* raw = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, to.w, to.h, stride);
    if (cairo_surface_status(raw) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(raw, &PixelsKey, pixels, freePixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(raw);
        std::free(pixels);
        return {};
    }
    Surface out(raw);
    // The part of the old drawing that the new surface covers.
    const bool fits = from && from.width() >= fromArea.w && from.height() >= fromArea.h;
    const PixelRect kept = fits ? fromArea.intersected(to) : PixelRect{};
    const unsigned char* src = nullptr;
    int srcStride = 0;
    if (!kept.empty()) {
        cairo_surface_flush(from.get());
        srcStride = cairo_image_surface_get_stride(from.get());
        src = cairo_image_surface_get_data(from.get()) + std::ptrdiff_t(kept.y - fromArea.y) * srcStride +
              std::ptrdiff_t(kept.x - fromArea.x) * 4;
    }
    const int keptTop = kept.y - to.y, keptBottom = keptTop + kept.h;
    const std::size_t left = std::size_t(std::max(0, kept.x - to.x)) * 4, width = std::size_t(std::max(0, kept.w)) * 4;
    for (int y = 0; y < to.h; ++y) {
        unsigned char* row = pixels + std::ptrdiff_t(y) * stride;
        if (kept.empty() || y < keptTop || y >= keptBottom) {
            std::memset(row, 0, std::size_t(stride));
            continue;
        }
        std::memset(row, 0, left);
        std::memcpy(row + left, src + std::ptrdiff_t(y - keptTop) * srcStride, width);
        std::memset(row + left + width, 0, std::size_t(stride) - left - width);
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

void composeCopyingOpaque(cairo_t* cr, const Piece& p, const PixelRect& within) {
    // Smaller cores are not worth the extra compositions.
    constexpr double MinCopied = 64 * 64;
    const PixelRect core = p.still && !p.transformed && p.op == CAIRO_OPERATOR_OVER && p.alpha >= 1
                               ? opaqueCore(p, within).intersected(p.bounds)
                               : PixelRect{};
    if (double(core.w) * core.h < MinCopied) {
        compose(cr, p, 0, 0);
        return;
    }
    Piece part = p;
    part.op = CAIRO_OPERATOR_SOURCE;
    part.bounds = core;
    compose(cr, part, 0, 0);
    part.op = CAIRO_OPERATOR_OVER;
    const PixelRect& b = p.bounds;
    const PixelRect rim[] = {{b.x, b.y, b.w, core.y - b.y},
                             {b.x, core.bottom(), b.w, b.bottom() - core.bottom()},
                             {b.x, core.y, core.x - b.x, core.h},
                             {core.right(), core.y, b.right() - core.right(), core.h}};
    for (const PixelRect& r : rim) {
        if (r.empty()) continue;
        part.bounds = r;
        compose(cr, part, 0, 0);
    }
}

void compose(cairo_t* cr, const Piece& p, int dx, int dy, double extraAlpha) {
    if (!p.surf) return;
    cairo_save(cr);
    cairo_set_operator(cr, p.op);
    if (p.transformed) {
        // The offset is added to the translation, after scaling and rotation, so it moves the
        // piece by whole target pixels whatever its matrix.
        cairo_matrix_t cm{p.m.a, p.m.b, p.m.c, p.m.d, p.m.tx + dx, p.m.ty + dy};
        cairo_transform(cr, &cm);
        cairo_set_source_surface(cr, p.surf.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), p.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    } else {
        // Only the drawing's own area: a surface may hold room to grow.
        cairo_rectangle(cr, p.bounds.x + dx, p.bounds.y + dy, p.bounds.w, p.bounds.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, p.surf.get(), p.x + dx, p.y + dy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    double a = p.alpha * extraAlpha;
    // Full opacity takes the plain paint; anything below 1 scales the source's alpha.
    if (a >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
}

}  // namespace pv::render
