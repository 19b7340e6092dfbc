// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The drawings of groups: an object with a mask, filters, a layer blend, cacheAsBitmap or
// (a container) an alpha below 1, composed from its parts into one surface.
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "engine/display/Container.h"
#include "engine/render/Filters.h"
#include "engine/render/RendererImpl.h"

namespace pv {

using namespace render;

namespace {

// The pieces that meet `area`, composed on a surface of its own whose pixel (0, 0) is the
// area's corner.
Surface piecesWithin(const std::vector<Piece>& pieces, const PixelRect& area) {
    Surface surf = Surface::argb(area.w, area.h);
    if (!surf) return surf;
    {
        Context cr(surf.get());
        for (const auto& k : pieces)
            if (!k.bounds.intersected(area).empty()) compose(cr, k, -area.x, -area.y);
    }
    cairo_surface_flush(surf.get());
    return surf;
}

// Combines `from`, whose pixel (0, 0) lies at `at`'s corner, into a group's drawing within
// `area`, by `op`.
void combineInto(SurfaceEntry& e, const Surface& from, const PixelRect& at, const PixelRect& area, cairo_operator_t op) {
    Context cr(e.surf.get());
    cairo_rectangle(cr, area.x - e.alloc.x, area.y - e.alloc.y, area.w, area.h);
    cairo_clip(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, from.get(), at.x - e.alloc.x, at.y - e.alloc.y);
    cairo_paint(cr);
}

}  // namespace

void Renderer::Impl::groupMargins(const DisplayObject& o, int& mx, int& my) const {
    mx = my = 0;
    for (const auto& f : o.filters()) {
        mx += filterMarginX(f, filterScale);
        my += filterMarginY(f, filterScale);
    }
}

Piece Renderer::Impl::groupPiece(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot) {
    const DisplayObject* maskObj = o.mask().get();
    const Matrix device = Matrix::translation(place.ox, place.oy) * m;
    Matrix md;
    Rect extent = o.boundsWith(device);
    if (maskObj) {
        md = deviceOf(*maskObj, o, device);
        extent = extent.intersected(maskObj->boundsWith(md));
    }
    int ix, iy;
    Matrix frac;
    split(m, ix, iy, frac, spansStage(extent));
    Place inner;
    inner.ox = place.ox + ix;
    inner.oy = place.oy + iy;
    inner.eraseOk = o.blendMode() == BlendMode::Layer;
    int mx, my;
    groupMargins(o, mx, my);
    PixelRect win = place.window.translated(-ix, -iy);
    inner.window = win.expanded(mx, my);

    Matrix maskFrac;
    // The mask is signed here, with where it lands, not a second time inside subtreeSig.
    std::uint64_t sig = subtreeSig(o, false, false);
    if (maskObj) {
        maskFrac = Matrix::translation(-inner.ox, -inner.oy) * md;
        sig = Hash().add(sig).add(subtreeSig(*maskObj)).add(maskFrac).h;
    }
    const std::uint64_t placement = Hash().add(transformKey(frac)).add(filterScale).h;
    const std::uint64_t layoutKey = Hash().add(placement).add(std::uint64_t(isRoot)).h;
    const std::uint64_t key = Hash().add(sig).add(layoutKey).h;

    SurfaceEntry scratch;
    SurfaceEntry* e = &scratch;
    auto weak = weakOf(o);
    bool cacheable = caching && !weak.expired();
    if (cacheable) {
        e = &cache.groups[{&o, placement}];
        if (!sameObject(e->weak, &o)) *e = SurfaceEntry{};
        e->weak = weak;
    }
    std::optional<PixelRect> patched;
    // A group wholly off the picture has no surface; it is not composed again while it stays off.
    if (cacheable && (e->surf || e->alloc.empty()) && e->key == key &&
        e->alloc.containsRect(e->full.intersected(allocWindow(win)))) {
        ++stats.reused;
    } else {
        bool canPatch = cacheable && e->surf && e->layoutKey == layoutKey;
        patched = composeGroup(*e, o, frac, inner, maskObj, maskFrac, mx, my, canPatch);
        e->key = key;
        e->layoutKey = cacheable ? layoutKey : 0;
    }
    noteUse(*e);
    Piece p = cachedPiece(e->surf, e->alloc, ix, iy);
    if (e->shared) {
        p.x = ix + e->originX;
        p.y = iy + e->originY;
    }
    p.sig = key;
    if (patched) {
        p.hasDamage = true;
        p.damage = patched->translated(ix, iy);
    }
    return p;
}

bool Renderer::Impl::transformsAsWhole(const DisplayObject& o) {
    // A mask stays where it is while the masked container animates: such a container is drawn
    // afresh.
    if (!stageFrame || !caching || !o.isContainer() || o.mask()) return false;
    const Matrix& l = o.localMatrix();
    const bool plain = l.a == 1 && l.b == 0 && l.c == 0 && l.d == 1;
    auto it = motions.find(&o);
    if (it == motions.end()) {
        if (plain) return false;  // most containers are never scaled: nothing to remember
        it = motions.emplace(&o, Motion{}).first;
    }
    Motion& mo = it->second;
    if (!sameObject(mo.weak, &o)) mo = Motion{weakOf(o), l.a, l.b, l.c, l.d, 0};
    const bool changed = mo.seenAt + 1 == calls && (mo.a != l.a || mo.b != l.b || mo.c != l.c || mo.d != l.d);
    mo.a = l.a, mo.b = l.b, mo.c = l.c, mo.d = l.d;
    mo.seenAt = calls;
    return changed;
}

Matrix Renderer::Impl::restingPlace(const Matrix& parent, const DisplayObject& o) {
    // Made from the parent's matrix, not by undoing the scale (m * own^-1 is off by rounding
    // that differs at every scale, which would make the resting drawing anew at every frame).
    // Its drawing is made at whole pixels: a panel that moves by fractions of a pixel while it
    // grows keeps one drawing (where it lands comes from the transform it is drawn with).
    const Matrix& l = o.localMatrix();
    Matrix rest = parent * Matrix::translation(l.tx, l.ty);
    if (std::isfinite(rest.tx) && std::isfinite(rest.ty)) {
        rest.tx = std::round(rest.tx);
        rest.ty = std::round(rest.ty);
    }
    return rest;
}

Piece Renderer::Impl::wholePiece(const DisplayObject& o, const Matrix& m, const Place& place) {
    const Matrix& l = o.localMatrix();
    const Matrix own{l.a, l.b, l.c, l.d, 0, 0};
    // A container squashed flat shows nothing.
    if (!(std::abs(own.determinant()) > 1e-12) || !std::isfinite(own.determinant())) return {};
    const Matrix rest = restingPlace(place.parent, o);
    Piece g = groupPiece(o, rest, place, false);
    if (!g.surf) return g;
    Piece p;
    p.surf = g.surf;
    p.sig = g.sig;
    p.transformed = true;
    // The drawing's pixel (0, 0) lies at (g.x, g.y) at rest; from rest to now is m * rest^-1.
    p.m = m * rest.inverted() * Matrix::translation(g.x, g.y);
    p.smooth = quality >= 3;  // as bitmaps: smoothed at high quality only
    const int w = cairo_image_surface_get_width(g.surf.get()), h = cairo_image_surface_get_height(g.surf.get());
    p.bounds = deviceRect(Rect::of(0, 0, w, h), p.m, 1).intersected(place.window);
    if (p.bounds.empty()) return {};
    return p;
}

// Composes a group's drawing. When the previous drawing of the same layout can be
// patched, only the area where its parts changed is composed again, and that area is
// returned: for a group with filters, the changed area grown by the filters' spread,
// filtered from the parts around it (the surface grows when the drawing does).
std::optional<PixelRect> Renderer::Impl::composeGroup(SurfaceEntry& e, const DisplayObject& o, const Matrix& frac,
                                                      Place inner, const DisplayObject* maskObj,
                                                      const Matrix& maskFrac, int mx, int my, bool canPatch) {
    // Compose over the generous window so the drawing stays usable while it moves.
    PixelRect big = allocWindow(inner.window);
    inner.window = big;
    inner.parent = frac;
    std::vector<Piece> kids;
    if (o.isContainer()) {
        for (const auto& c : static_cast<const Container&>(o).children())
            if (c) collect(*c, frac * c->localMatrix(), inner, false, kids);
    } else {
        Piece leaf = leafPiece(o, frac, big);
        if (leaf.surf) {
            leaf.obj = &o;
            leaf.weak = weakOf(o);
            kids.push_back(std::move(leaf));
        }
    }
    PixelRect full;
    for (const auto& k : kids) full = full.united(k.bounds);
    full = full.expanded(mx, my);
    // What the parts cover: a masked drawing (a reveal whose mask grows) never needs more room.
    const PixelRect content = full;
    std::vector<Piece> maskKids;
    if (maskObj) {
        Place mp = inner;
        mp.eraseOk = false;
        collect(*maskObj, maskFrac, mp, true, maskKids);
        PixelRect mb;
        for (const auto& k : maskKids) mb = mb.united(k.bounds);
        full = full.intersected(mb);
    }
    PixelRect alloc = full.intersected(big);
    auto kidRecords = recordsOf(kids), maskRecords = recordsOf(maskKids);

    // A group of a single drawing placed as it is, opaque (a paint layer holding its stroke,
    // kept as a bitmap): composing it alone on a cleared surface would copy it pixel for
    // pixel, so the group shows the part's own surface. It costs no second surface, and no
    // second copy to enlarge as a stroke grows.
    if (!maskObj && o.filters().empty() && kids.size() == 1) {
        const Piece& k = kids.front();
        if (k.surf && !k.transformed && k.alpha >= 1 && k.op == CAIRO_OPERATOR_OVER) {
            // Its damage holds when it showed the same part's drawing the frame before.
            const bool sameKid = e.shared && e.kids.size() == 1 && e.kids.front().obj == k.obj &&
                                 sameObject(e.kids.front().weak, k.obj);
            e.full = full;
            e.alloc = alloc;
            e.surf = k.surf;
            e.shared = true;
            e.originX = k.x;
            e.originY = k.y;
            e.masked = false;
            e.kids = std::move(kidRecords);
            e.maskKids.clear();
            ++stats.groupsShared;
            if (sameKid && k.hasDamage) return k.damage.intersected(alloc);
            return std::nullopt;
        }
    }

    const bool filtered = !o.filters().empty();
    bool samePatchable = canPatch && e.surf && !e.shared && e.masked == (maskObj != nullptr);
    // A drawing may also grow or shrink (a reveal whose mask grows by a stroke), as long as
    // everything it showed is on its surface.
    bool layoutKept = full == e.full && alloc == e.alloc;
    bool growable = (!filtered || patchFiltered) && e.alloc.containsRect(e.full.intersected(big));
    if (samePatchable && (filtered ? patchFiltered : true) && (layoutKept || growable)) {
        PixelRect damage;
        auto add = [&](const PixelRect& r) { damage = damage.united(r); };
        if (changedAreas(e.kids, kidRecords, add) && changedAreas(e.maskKids, maskRecords, add)) {
            // A filter spreads a change by its margin: the drawing changes within `out`,
            // which the filters compute from the parts within `in`.
            PixelRect room = e.alloc.united(alloc);
            PixelRect out = damage.expanded(mx, my).intersected(room);
            PixelRect in = damage.expanded(2 * mx, 2 * my).intersected(room);
            if (double(in.w) * in.h < 0.7 * double(room.w) * room.h && (e.alloc.containsRect(alloc) || growGroup(e, alloc, maskObj ? big.intersected(content) : big))) {
                if (!out.empty()) {
                    if (filtered) patchFilteredArea(e, o, kids, maskKids, in.intersected(e.alloc), out.intersected(e.alloc));
                    else paintGroup(e, kids, maskKids, out, true);
                }
                e.full = full;
                e.kids = std::move(kidRecords);
                e.maskKids = std::move(maskRecords);
                ++stats.groupsPatched;
                return out.intersected(e.alloc);
            }
        }
    }
    ++stats.groupsComposed;
    e.shared = false;
    e.full = full;
    e.alloc = alloc;
    e.masked = maskObj != nullptr;
    e.kids = std::move(kidRecords);
    e.maskKids = std::move(maskRecords);
    e.surf = Surface::argb(e.alloc.w, e.alloc.h);
    if (!e.surf) return std::nullopt;
    // Filters act on the drawing before the mask cuts it.
    paintGroup(e, kids, maskKids, e.alloc, o.filters().empty());
    for (const auto& f : o.filters()) applyFilter(e.surf.get(), f, filterScale);
    if (maskObj && !o.filters().empty()) applyMask(e, maskKids, e.alloc);
    cairo_surface_flush(e.surf.get());
    return std::nullopt;
}

// Enlarges a group's surface to hold `need`, with room to grow, keeping what it shows.
bool Renderer::Impl::growGroup(SurfaceEntry& e, const PixelRect& need, const PixelRect& big) {
    PixelRect target = grownArea(e.alloc, need, GrowthRoom, big);
    if (!target.containsRect(need)) return false;
    Surface bigger = enlarged(e.surf, e.alloc, target);
    if (!bigger) return false;
    e.surf = bigger;
    e.alloc = target;
    return true;
}

// The parts within `in`, filtered on a surface of their own, replace the drawing within
// `out` (inside `in` by the filters' margin, so every pixel there sees all it reads).
void Renderer::Impl::patchFilteredArea(SurfaceEntry& e, const DisplayObject& o, const std::vector<Piece>& kids,
                                       const std::vector<Piece>& maskKids, const PixelRect& in, const PixelRect& out) {
    Surface part = piecesWithin(kids, in);
    if (!part) return;
    for (const auto& f : o.filters()) applyFilter(part.get(), f, filterScale);
    combineInto(e, part, in, out, CAIRO_OPERATOR_SOURCE);
    if (e.masked) applyMask(e, maskKids, out);
    cairo_surface_flush(e.surf.get());
}

// Composes the parts (and the mask, unless filters must come first) within `area`.
void Renderer::Impl::paintGroup(SurfaceEntry& e, const std::vector<Piece>& kids,
                                const std::vector<Piece>& maskKids, const PixelRect& area, bool withMask) {
    {
        Context cr(e.surf.get());
        cairo_rectangle(cr, area.x - e.alloc.x, area.y - e.alloc.y, area.w, area.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const auto& k : kids)
            if (!k.bounds.intersected(area).empty()) compose(cr, k, -e.alloc.x, -e.alloc.y);
    }
    if (e.masked && withMask) applyMask(e, maskKids, area);
    cairo_surface_flush(e.surf.get());
}

void Renderer::Impl::applyMask(SurfaceEntry& e, const std::vector<Piece>& maskKids, const PixelRect& area) {
    Surface maskSurf = piecesWithin(maskKids, area);
    if (maskSurf) combineInto(e, maskSurf, area, area, CAIRO_OPERATOR_DEST_IN);
}

}  // namespace pv
