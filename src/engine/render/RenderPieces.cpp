// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/RenderPieces.h"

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
    auto locked = w.lock();
    return locked && locked.get() == o;
}

PixelRect deviceRect(const Rect& local, const Matrix& m, int margin) {
    Rect r = m.applyBounds(local);
    if (!r.valid) return {};
    return PixelRect::covering(r.x, r.y, r.right(), r.bottom(), margin);
}

void compose(cairo_t* cr, const Piece& p, int dx, int dy, double extraAlpha) {
    if (!p.surf) return;
    cairo_save(cr);
    cairo_set_operator(cr, p.op);
    if (p.transformed) {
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
    if (a >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
}

}  // namespace pv::render
