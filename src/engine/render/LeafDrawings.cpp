// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The drawings of leaves: shapes (cached per art key, or per object and extended by
// appended commands), text fields and bitmaps.
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "engine/render/GraphicsPainter.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/TextLayout.h"

namespace pv {

using namespace render;

// Paints the commands from `from` onward onto the entry's existing surface. e.surf, e.alloc and
// e.state must already be set, with the state standing exactly where command `from` begins; the
// painter then advances it to the end of the list, ready for a later append.
void Renderer::Impl::paintShape(ShapeEntry& e, const Shape& s, const Matrix& frac, std::size_t from) {
    Context cr(e.surf.get());
    // Cairo applies the later transform to points first: frac places a point in the drawing's
    // frame, then this shift makes alloc's corner pixel (0, 0). With alloc.x = -3, a point that
    // frac takes to x = 2 lands in column 5.
    cairo_translate(cr, -e.alloc.x, -e.alloc.y);
    cairo_matrix_t cm{frac.a, frac.b, frac.c, frac.d, frac.tx, frac.ty};
    cairo_transform(cr, &cm);
    GraphicsPainter painter(quality);
    const auto& cmds = s.graphics().commands();
    painter.paint(cr, cmds, from, cmds.size(), e.state);
    // The open fill is painted now, yet later commands may still change its outline. Those pixels
    // cannot be taken back, so the next added command must lead to a fresh drawing instead of an
    // append.
    if (e.state.hasOpenFill()) {
        painter.finish(cr, e.state);
        e.appendable = false;
    }
    cairo_surface_flush(e.surf.get());
}

void Renderer::Impl::measureShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window) {
    const auto& g = s.graphics();
    e.generation = g.generation();
    e.count = g.commands().size();
    e.transformKey = transformKey(frac);
    e.state = {};
    e.appendable = true;
    e.appendedAt = 0;
    e.local = GraphicsPainter::bounds(g.commands(), 0, e.count, {});
    e.full = deviceRect(e.local, frac, 1);
    e.alloc = e.full.intersected(allocWindow(window));
    e.surf = Surface();
}

void Renderer::Impl::freshShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window) {
    measureShape(e, s, frac, window);
    e.surf = Surface::argb(e.alloc.w, e.alloc.h);
    if (e.surf) paintShape(e, s, frac, 0);
    ++stats.rasterised;
}

void Renderer::Impl::finishStagePiece(Piece& p) {
    if (!p.entry) return;
    ShapeEntry& e = *p.entry;
    if (p.unmade) {
        if (!e.surf && !e.alloc.empty()) {
            e.surf = Surface::argb(e.alloc.w, e.alloc.h);
            if (e.surf) paintShape(e, static_cast<const Shape&>(*p.obj), p.frac, 0);
            ++stats.rasterised;
        }
        p.surf = e.surf;
        p.unmade = false;
    }
    noteUse(e);
    p.entry = nullptr;
}

// Brings an own-shape drawing up to date by painting only the appended commands.
bool Renderer::Impl::appendShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window) {
    const auto& g = s.graphics();
    std::size_t n = g.commands().size();
    PixelRect big = allocWindow(window);
    // Everything drawn so far must be on the surface for it to be extended.
    if (!e.alloc.containsRect(e.full.intersected(big))) return false;
    Rect grown = GraphicsPainter::bounds(g.commands(), e.count, n, e.state);
    Rect local = e.local.united(grown);
    PixelRect full = deviceRect(local, frac, 1);
    PixelRect need = full.intersected(big);
    if (!e.alloc.containsRect(need)) {
        // Room to grow, so a drawing that keeps growing is seldom reallocated.
        PixelRect target = grownArea(e.alloc, need, GrowthRoom, big);
        Surface bigger = enlarged(e.surf, e.alloc, target);
        if (!bigger) return false;
        e.surf = bigger;
        e.alloc = target;
    }
    if (!e.surf) return false;
    std::size_t from = e.count;
    e.local = local;
    e.full = full;
    e.count = n;
    paintShape(e, s, frac, from);
    e.appendedAt = calls;
    e.appended = deviceRect(grown, frac, 1).intersected(e.alloc);
    ++stats.appended;
    return true;
}

Piece Renderer::Impl::shapePiece(const Shape& s, const Matrix& m, const PixelRect& window, bool stageLevel) {
    const auto& g = s.graphics();
    if (g.commands().empty()) return {};
    int ix, iy;
    Matrix frac;
    split(m, ix, iy, frac, spansStage(m.applyBounds(g.bounds())));
    PixelRect win = window.translated(-ix, -iy);
    std::uint64_t tkey = transformKey(frac);
    ShapeEntry scratch;
    ShapeEntry* e = &scratch;
    bool art = !s.artKey().empty();
    auto weak = weakOf(s);
    if (caching && art) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "|%016llx", static_cast<unsigned long long>(tkey));
        e = &cache.artShapes[s.artKey() + buf];
        const bool same = e->generation == g.generation() && e->count == g.commands().size() &&
                          e->transformKey == tkey && e->alloc.containsRect(e->full.intersected(win));
        // A drawing wholly off the picture has no surface, and stays valid all the same.
        const bool valid = same && (e->surf || e->alloc.empty());
        if (valid) {
            ++stats.reused;
        } else if (stageLevel) {
            // Made when render() finds that it shows: a screen's backdrop hides the root's.
            if (!same) measureShape(*e, s, frac, win);
            Piece p = cachedPiece(e->surf, e->alloc, ix, iy);
            p.bounds = e->full.intersected(e->alloc).translated(ix, iy);
            p.still = true;
            p.entry = e;
            p.unmade = true;
            p.frac = frac;
            return p;
        } else {
            freshShape(*e, s, frac, win);
        }
    } else if (caching && !weak.expired()) {
        e = &cache.ownShapes[{&s, tkey}];
        if (!sameObject(e->weak, &s)) *e = ShapeEntry{};
        e->weak = weak;
        bool same = e->surf && e->generation == g.generation() && e->transformKey == tkey;
        std::size_t n = g.commands().size();
        if (same && e->count == n && e->alloc.containsRect(e->full.intersected(win))) {
            ++stats.reused;
        } else if (!(same && e->count < n && e->appendable && appendShape(*e, s, frac, win))) {
            freshShape(*e, s, frac, win);
        }
    } else {
        freshShape(*e, s, frac, win);
    }
    Piece p = cachedPiece(e->surf, e->alloc, ix, iy);
    p.bounds = e->full.intersected(e->alloc).translated(ix, iy);
    p.still = art;  // an art drawing is made afresh, never painted onto
    if (stageLevel && caching && art) p.entry = e;  // noted as used by render()
    else noteUse(*e);
    if (e->appendedAt == calls) {
        p.hasDamage = true;
        p.damage = e->appended.translated(ix, iy);
    }
    return p;
}

Piece Renderer::Impl::textPiece(const TextField& t, const Matrix& m, const PixelRect& window) {
    if (t.text().empty()) return {};
    int ix, iy;
    Matrix frac;
    split(m, ix, iy, frac, spansStage(m.applyBounds(t.contentBounds())));
    PixelRect win = window.translated(-ix, -iy);
    TextStyle style = textStyleOf(t);
    std::uint64_t key = Hash().add(transformKey(frac)).add(textSig(t)).h;
    SurfaceEntry scratch;
    SurfaceEntry* e = &scratch;
    if (caching) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%016llx|", static_cast<unsigned long long>(key));
        e = &cache.texts[buf + t.text()];
    }
    // A text wholly off the picture has no surface; it is not laid out again while it stays off.
    if (caching && (e->surf || e->alloc.empty()) && e->key == key && e->alloc.containsRect(e->full.intersected(win))) {
        ++stats.reused;
    } else {
        e->key = key;
        e->full = deviceRect(textExtents(style), frac, 1);
        e->alloc = e->full.intersected(allocWindow(win));
        e->surf = Surface::argb(e->alloc.w, e->alloc.h);
        if (e->surf) {
            Context cr(e->surf.get());
            cairo_translate(cr, -e->alloc.x, -e->alloc.y);
            cairo_matrix_t cm{frac.a, frac.b, frac.c, frac.d, frac.tx, frac.ty};
            cairo_transform(cr, &cm);
            drawTextBox(cr, style, 0, 0, quality);
            cairo_surface_flush(e->surf.get());
        }
        ++stats.rasterised;
    }
    noteUse(*e);
    Piece p = cachedPiece(e->surf, e->alloc, ix, iy);
    p.still = true;
    return p;
}

// Bitmaps are not rasterised or cached here: the piece refers to the pixels and carries the full
// matrix, which compose applies. keepAlive holds the bitmap because a Cairo surface made over
// existing memory does not own it.
Piece Renderer::Impl::bitmapPiece(const Bitmap& b, const Matrix& m, const PixelRect& window) {
    const auto& data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return {};
    Piece p;
    p.transformed = true;
    p.m = m;
    p.smooth = b.smoothing() && quality >= 3;  // medium and low: nearest-neighbour
    p.keepAlive = data;
    p.bounds = deviceRect(Rect::of(0, 0, data->width(), data->height()), m, 1).intersected(window);
    if (p.bounds.empty()) return {};
    auto format = data->transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    if (data->data() == targetPixels) {
        // Drawing a bitmap into itself: read from a copy.
        Surface copy(cairo_image_surface_create(format, data->width(), data->height()));
        if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return {};
        cairo_surface_flush(copy.get());
        unsigned char* dst = cairo_image_surface_get_data(copy.get());
        int ds = cairo_image_surface_get_stride(copy.get());
        // Rows are copied one by one because the two strides may differ; both formats use 4 bytes
        // a pixel.
        for (int y = 0; y < data->height(); ++y)
            std::memcpy(dst + std::ptrdiff_t(y) * ds, data->data() + std::ptrdiff_t(y) * data->stride(),
                        std::size_t(data->width()) * 4);
        // Cairo must be told that its pixels were written directly, or it may use stale contents.
        cairo_surface_mark_dirty(copy.get());
        p.surf = copy;
    } else {
        p.surf = Surface(cairo_image_surface_create_for_data(const_cast<unsigned char*>(data->data()), format,
                                                             data->width(), data->height(), data->stride()));
    }
    return p;
}

}  // namespace pv
