#include "engine/render/Renderer.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Filters.h"
#include "engine/render/GraphicsPainter.h"
#include "engine/render/Surface.h"
#include "engine/render/TextLayout.h"

namespace pv {

namespace {

// Drawings not used for this many calls are dropped.
constexpr std::uint64_t IdleCalls = 90;
constexpr int GrowthRoom = 192;
constexpr double SubpixelSteps = 4;
constexpr std::size_t CacheBudget = std::size_t(512) << 20;

struct Hash {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    Hash& add(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        return *this;
    }
    Hash& add(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        return add(v);
    }
    Hash& add(const void* p) { return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    Hash& add(const std::string& s) { return add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
    Hash& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
};

// A drawing ready to be composed: a surface placed at whole pixels, or a bitmap under a
// transform.
struct Piece {
    const DisplayObject* obj = nullptr;
    std::weak_ptr<const DisplayObject> weak;
    Surface surf;
    int x = 0, y = 0;          // pixel position of surf's (0, 0) (untransformed pieces)
    bool transformed = false;  // bitmaps: surf drawn with m
    Matrix m;
    bool smooth = false;
    std::shared_ptr<const BitmapData> keepAlive;
    double alpha = 1;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    PixelRect bounds;
    std::uint64_t sig = 0;    // what it shows and where
    std::uint64_t place = 0;  // where: transform, alpha, operator
    // Set when only `damage` differs from the previous drawing of the same object (an
    // appended stroke, a patched group).
    bool hasDamage = false;
    PixelRect damage;
};

// Where pieces are being collected: the area worth drawing (pixels of the surface being
// composed) and that surface's offset from the target's pixels.
struct Place {
    PixelRect window;
    int ox = 0, oy = 0;
    bool eraseOk = false;  // the parent composes as a layer: erase children wipe it
};

struct ShapeEntry {
    std::weak_ptr<const DisplayObject> weak;
    std::uint64_t generation = 0;
    std::size_t count = 0;
    std::uint64_t transformKey = 0;
    PainterState state;
    bool appendable = false;
    Rect local;          // local bounds of everything drawn
    PixelRect full;      // device bounds of the whole drawing (fractional frame)
    PixelRect alloc;     // what the surface covers
    Surface surf;
    std::uint64_t lastUse = 0;
    std::uint64_t appendedAt = 0;  // call in which commands were last appended
    PixelRect appended;            // where they were painted (fractional frame)
};

struct Record {
    std::weak_ptr<const DisplayObject> weak;
    const DisplayObject* obj = nullptr;
    std::uint64_t sig = 0;
    std::uint64_t place = 0;
    PixelRect bounds;
    bool hasDamage = false;
    PixelRect damage;
};

Record recordOf(const Piece& p) { return {p.weak, p.obj, p.sig, p.place, p.bounds, p.hasDamage, p.damage}; }

std::vector<Record> recordsOf(const std::vector<Piece>& pieces) {
    std::vector<Record> out;
    out.reserve(pieces.size());
    for (const auto& p : pieces) out.push_back(recordOf(p));
    return out;
}

bool sameObject(const std::weak_ptr<const DisplayObject>& w, const DisplayObject* o);

// Calls `add` with every area where two compositions of pieces differ. false when the
// stacking order changed (then everything must be composed again).
template <class Add>
bool changedAreas(const std::vector<Record>& before, const std::vector<Record>& now, Add add) {
    std::unordered_map<const DisplayObject*, std::size_t> index;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (sameObject(before[i].weak, before[i].obj)) index.emplace(before[i].obj, i);
    std::vector<bool> matched(before.size(), false);
    long lastIndex = -1;
    for (const auto& r : now) {
        auto it = index.find(r.obj);
        if (it == index.end() || matched[it->second]) {
            add(r.bounds);
            continue;
        }
        const Record& old = before[it->second];
        matched[it->second] = true;
        if (long(it->second) < lastIndex) return false;
        lastIndex = long(it->second);
        if (old.sig == r.sig && old.bounds == r.bounds) continue;
        if (r.hasDamage && old.place == r.place && r.bounds.containsRect(old.bounds)) {
            add(r.damage);  // the rest of its drawing stayed as it was
        } else {
            add(old.bounds);
            add(r.bounds);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) add(before[i].bounds);
    return true;
}

struct SurfaceEntry {
    std::weak_ptr<const DisplayObject> weak;
    std::uint64_t key = 0;
    PixelRect full;
    PixelRect alloc;
    Surface surf;
    std::uint64_t lastUse = 0;
    // Groups: what the drawing was composed from, so a change can be patched in place.
    std::uint64_t layoutKey = 0;
    bool masked = false;
    std::vector<Record> kids, maskKids;
};

struct DepthGuard {
    explicit DepthGuard(int& d) : d_(d) { ++d_; }
    ~DepthGuard() { --d_; }
    bool tooDeep() const { return d_ > 256; }
    int& d_;
};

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

void compose(cairo_t* cr, const Piece& p, int dx, int dy, double extraAlpha = 1) {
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

}  // namespace

struct Renderer::Impl {
    bool caching = true;
    bool dirtyRepaint = true;
    std::uint32_t background = 0xFFFFFF;
    std::uint64_t calls = 0;
    Stats stats;

    std::unordered_map<std::string, ShapeEntry> artShapes;
    std::unordered_map<const DisplayObject*, ShapeEntry> ownShapes;
    std::unordered_map<std::string, SurfaceEntry> texts;
    std::unordered_map<const DisplayObject*, SurfaceEntry> groups;

    // Per call.
    int quality = 2;
    double filterScale = 1;
    const DisplayObject* root = nullptr;
    Matrix rootDevice;
    Matrix rootChainInverse;
    const DisplayObject* rootTop = nullptr;
    const void* targetPixels = nullptr;
    mutable int depth = 0;

    // Last render() for the dirty repaint.
    struct {
        Surface target;  // held, so its address cannot come back as another surface
        int w = 0, h = 0;
        double scale = 0, offX = 0, offY = 0;
        int quality = 0;
        std::uint32_t background = 0;
        std::vector<Record> records;
        bool valid = false;
    } last;

    void begin(const DisplayObject& top, int q, double fscale, const void* pixels) {
        ++calls;
        stats.rasterised = stats.reused = stats.appended = stats.groupsComposed = stats.groupsPatched = 0;
        quality = std::clamp(q, 1, 3);
        filterScale = fscale;
        targetPixels = pixels;
    }

    // Splits a transform into whole pixels and the fraction a drawing is made at. Drawings
    // are placed at a quarter of a pixel (with caching on and off alike, so a cached drawing
    // equals a fresh one): an object that scrolls or tweens reuses at most four drawings
    // per axis instead of rasterising anew at every frame.
    void split(const Matrix& m, int& ix, int& iy, Matrix& frac) const {
        double tx = std::isfinite(m.tx) ? std::clamp(m.tx, -1e8, 1e8) : 0;
        double ty = std::isfinite(m.ty) ? std::clamp(m.ty, -1e8, 1e8) : 0;
        tx = std::round(tx * SubpixelSteps) / SubpixelSteps;
        ty = std::round(ty * SubpixelSteps) / SubpixelSteps;
        double fx = std::floor(tx), fy = std::floor(ty);
        ix = static_cast<int>(fx);
        iy = static_cast<int>(fy);
        frac = m;
        frac.tx = tx - fx;
        frac.ty = ty - fy;
    }

    std::uint64_t transformKey(const Matrix& frac) const {
        return Hash().add(frac).add(std::uint64_t(quality)).h;
    }

    // What an object and its descendants show, independent of where they are placed.
    std::uint64_t subtreeSig(const DisplayObject& o, bool withMask = true) const {
        DepthGuard guard(depth);
        if (guard.tooDeep()) return 0;
        Hash h;
        h.add(&o).add(o.revision()).add(std::uint64_t(o.visible())).add(o.alpha()).add(o.localMatrix());
        h.add(std::uint64_t(o.blendMode())).add(std::uint64_t(o.cacheAsBitmap())).add(o.mask().get());
        for (const auto& f : o.filters())
            h.add(std::uint64_t(f.kind)).add(std::uint64_t(f.color)).add(f.alpha).add(f.blurX).add(f.blurY)
                .add(f.strength).add(std::uint64_t(f.quality));
        if (auto* s = dynamic_cast<const Shape*>(&o)) {
            h.add(s->graphics().generation()).add(std::uint64_t(s->graphics().commands().size())).add(s->artKey());
        } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
            h.add(t->text()).add(t->fontSize()).add(std::uint64_t(t->color())).add(std::uint64_t(t->align()))
                .add(std::uint64_t(t->bold())).add(t->boxWidth()).add(t->boxHeight());
        } else if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
            h.add(b->bitmapData().get()).add(b->bitmapData() ? b->bitmapData()->revision() : 0)
                .add(std::uint64_t(b->smoothing()));
        } else if (o.isContainer()) {
            for (const auto& c : static_cast<const Container&>(o).children())
                if (c) h.add(subtreeSig(*c));
        }
        if (o.mask() && withMask) h.add(subtreeSig(*o.mask()));
        return h.h;
    }

    // Where an object lands in target pixels (masks may live anywhere in the tree).
    Matrix deviceOf(const DisplayObject& x, const DisplayObject& masked, const Matrix& maskedDevice) const {
        if (topOf(x) == rootTop) return rootDevice * rootChainInverse * chainOf(x);
        // A mask that is not on the display list sits in the masked object's parent space.
        return maskedDevice * masked.localMatrix().inverted() * x.localMatrix();
    }

    bool needsGroup(const DisplayObject& o, bool erase) const {
        return o.mask() || !o.filters().empty() || o.cacheAsBitmap() || o.blendMode() == BlendMode::Layer ||
               (o.isContainer() && (o.alpha() < 1 || erase));
    }

    void collect(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot, std::vector<Piece>& out) {
        DepthGuard guard(depth);
        if (guard.tooDeep()) return;  // a cycle of masks, or absurd nesting
        if (!isRoot && (!o.visible() || o.isMask() || !(o.alpha() > 0))) return;
        bool erase = !isRoot && place.eraseOk && o.blendMode() == BlendMode::Erase;
        Piece p;
        if (needsGroup(o, erase)) {
            p = groupPiece(o, m, place, isRoot);
        } else if (o.isContainer()) {
            Place inner = place;
            inner.eraseOk = false;
            for (const auto& c : static_cast<const Container&>(o).children())
                if (c) collect(*c, m * c->localMatrix(), inner, false, out);
            return;
        } else {
            p = leafPiece(o, m, place.window);
            p.sig = subtreeSig(o);
        }
        if (!p.surf) return;
        p.obj = &o;
        p.weak = weakOf(o);
        p.alpha = isRoot ? 1 : std::min(1.0, o.alpha());
        p.op = erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER;
        p.place = Hash().add(m).add(p.alpha).add(std::uint64_t(p.op)).h;
        p.sig = Hash().add(p.sig).add(p.place).h;
        out.push_back(std::move(p));
    }

    Piece leafPiece(const DisplayObject& o, const Matrix& m, const PixelRect& window) {
        if (auto* s = dynamic_cast<const Shape*>(&o)) return shapePiece(*s, m, window);
        if (auto* t = dynamic_cast<const TextField*>(&o)) return textPiece(*t, m, window);
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) return bitmapPiece(*b, m, window);
        return {};
    }

    // The area a cached drawing covers: generous around the window, so that drawings that
    // move a little stay usable.
    static PixelRect allocWindow(const PixelRect& window) {
        int margin = std::max(window.w, window.h);
        return window.expanded(margin, margin);
    }

    void paintShape(ShapeEntry& e, const Shape& s, const Matrix& frac, std::size_t from) {
        Context cr(e.surf.get());
        cairo_translate(cr, -e.alloc.x, -e.alloc.y);
        cairo_matrix_t cm{frac.a, frac.b, frac.c, frac.d, frac.tx, frac.ty};
        cairo_transform(cr, &cm);
        GraphicsPainter painter(quality);
        const auto& cmds = s.graphics().commands();
        painter.paint(cr, cmds, from, cmds.size(), e.state);
        if (e.state.hasOpenFill()) {
            painter.finish(cr, e.state);
            e.appendable = false;
        }
        cairo_surface_flush(e.surf.get());
    }

    void freshShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window) {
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
        e.surf = Surface::argb(e.alloc.w, e.alloc.h);
        if (e.surf) paintShape(e, s, frac, 0);
        ++stats.rasterised;
    }

    // Brings an own-shape drawing up to date by painting only the appended commands.
    bool appendShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window) {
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
            PixelRect target = e.alloc.united(need).expanded(GrowthRoom, GrowthRoom).intersected(big);
            Surface bigger = Surface::argb(target.w, target.h);
            if (!bigger) return false;
            if (e.surf) {
                Context cr(bigger.get());
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_surface(cr, e.surf.get(), e.alloc.x - target.x, e.alloc.y - target.y);
                cairo_paint(cr);
            }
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

    Piece shapePiece(const Shape& s, const Matrix& m, const PixelRect& window) {
        const auto& g = s.graphics();
        if (g.commands().empty()) return {};
        int ix, iy;
        Matrix frac;
        split(m, ix, iy, frac);
        PixelRect win = window.translated(-ix, -iy);
        std::uint64_t tkey = transformKey(frac);
        ShapeEntry scratch;
        ShapeEntry* e = &scratch;
        bool art = !s.artKey().empty();
        auto weak = weakOf(s);
        if (caching && art) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "|%016llx", static_cast<unsigned long long>(tkey));
            e = &artShapes[s.artKey() + buf];
            bool valid = e->surf && e->generation == g.generation() && e->count == g.commands().size() &&
                         e->transformKey == tkey && e->alloc.containsRect(e->full.intersected(win));
            if (valid) ++stats.reused;
            else freshShape(*e, s, frac, win);
        } else if (caching && !weak.expired()) {
            e = &ownShapes[&s];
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
        e->lastUse = calls;
        Piece p;
        p.surf = e->surf;
        p.x = ix + e->alloc.x;
        p.y = iy + e->alloc.y;
        p.bounds = e->full.intersected(e->alloc).translated(ix, iy);
        if (e->appendedAt == calls) {
            p.hasDamage = true;
            p.damage = e->appended.translated(ix, iy);
        }
        return p;
    }

    Piece textPiece(const TextField& t, const Matrix& m, const PixelRect& window) {
        if (t.text().empty()) return {};
        int ix, iy;
        Matrix frac;
        split(m, ix, iy, frac);
        PixelRect win = window.translated(-ix, -iy);
        TextStyle style{t.text(), t.fontSize(), t.color(), 1, t.align(), t.bold(), t.boxWidth(), t.boxHeight()};
        std::uint64_t key = Hash().add(transformKey(frac)).add(t.text()).add(t.fontSize())
                                .add(std::uint64_t(t.color())).add(std::uint64_t(t.align()))
                                .add(std::uint64_t(t.bold())).add(t.boxWidth()).add(t.boxHeight()).h;
        SurfaceEntry scratch;
        SurfaceEntry* e = &scratch;
        if (caching) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%016llx|", static_cast<unsigned long long>(key));
            e = &texts[buf + t.text()];
        }
        if (caching && e->surf && e->key == key && e->alloc.containsRect(e->full.intersected(win))) {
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
        e->lastUse = calls;
        Piece p;
        p.surf = e->surf;
        p.x = ix + e->alloc.x;
        p.y = iy + e->alloc.y;
        p.bounds = e->alloc.translated(ix, iy);
        return p;
    }

    Piece bitmapPiece(const Bitmap& b, const Matrix& m, const PixelRect& window) {
        const auto& data = b.bitmapData();
        if (!data || data->width() <= 0 || data->height() <= 0) return {};
        Piece p;
        p.transformed = true;
        p.m = m;
        p.smooth = b.smoothing() && quality >= 2;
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
            for (int y = 0; y < data->height(); ++y)
                std::memcpy(dst + std::ptrdiff_t(y) * ds, data->data() + std::ptrdiff_t(y) * data->stride(),
                            std::size_t(data->width()) * 4);
            cairo_surface_mark_dirty(copy.get());
            p.surf = copy;
        } else {
            p.surf = Surface(cairo_image_surface_create_for_data(const_cast<unsigned char*>(data->data()), format,
                                                                 data->width(), data->height(), data->stride()));
        }
        p.sig = Hash().add(data.get()).add(data->revision()).h;
        return p;
    }

    int groupMarginX(const DisplayObject& o) const {
        int mx = 0;
        for (const auto& f : o.filters()) mx += filterMarginX(f, filterScale);
        return mx;
    }
    int groupMarginY(const DisplayObject& o) const {
        int my = 0;
        for (const auto& f : o.filters()) my += filterMarginY(f, filterScale);
        return my;
    }

    Piece groupPiece(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot) {
        int ix, iy;
        Matrix frac;
        split(m, ix, iy, frac);
        Place inner;
        inner.ox = place.ox + ix;
        inner.oy = place.oy + iy;
        inner.eraseOk = o.blendMode() == BlendMode::Layer;
        int mx = groupMarginX(o), my = groupMarginY(o);
        PixelRect win = place.window.translated(-ix, -iy);
        inner.window = win.expanded(mx, my);

        const DisplayObject* maskObj = o.mask().get();
        Matrix maskFrac;
        std::uint64_t sig = subtreeSig(o);
        if (maskObj) {
            Matrix md = deviceOf(*maskObj, o, Matrix::translation(place.ox, place.oy) * m);
            maskFrac = Matrix::translation(-inner.ox, -inner.oy) * md;
            sig = Hash().add(sig).add(subtreeSig(*maskObj)).add(maskFrac).h;
        }
        std::uint64_t key = Hash().add(sig).add(transformKey(frac)).add(filterScale).add(std::uint64_t(isRoot)).h;

        SurfaceEntry scratch;
        SurfaceEntry* e = &scratch;
        auto weak = weakOf(o);
        bool cacheable = caching && !weak.expired();
        if (cacheable) {
            e = &groups[&o];
            if (!sameObject(e->weak, &o)) *e = SurfaceEntry{};
            e->weak = weak;
        }
        std::uint64_t layoutKey = Hash().add(transformKey(frac)).add(filterScale).add(std::uint64_t(isRoot)).h;
        std::optional<PixelRect> patched;
        if (cacheable && e->surf && e->key == key && e->alloc.containsRect(e->full.intersected(allocWindow(win)))) {
            ++stats.reused;
        } else {
            bool canPatch = cacheable && e->surf && e->layoutKey == layoutKey;
            patched = composeGroup(*e, o, frac, inner, maskObj, maskFrac, mx, my, canPatch);
            e->key = key;
            e->layoutKey = cacheable ? layoutKey : 0;
        }
        e->lastUse = calls;
        Piece p;
        p.surf = e->surf;
        p.x = ix + e->alloc.x;
        p.y = iy + e->alloc.y;
        p.bounds = e->alloc.translated(ix, iy);
        p.sig = key;
        if (patched) {
            p.hasDamage = true;
            p.damage = patched->translated(ix, iy);
        }
        return p;
    }

    // Composes a group's drawing. When the previous drawing of the same layout can be
    // patched (no filters, same area), only the area where its parts changed is composed
    // again, and that area is returned.
    std::optional<PixelRect> composeGroup(SurfaceEntry& e, const DisplayObject& o, const Matrix& frac, Place inner,
                                          const DisplayObject* maskObj, const Matrix& maskFrac, int mx, int my,
                                          bool canPatch) {
        // Compose over the generous window so the drawing stays usable while it moves.
        PixelRect big = allocWindow(inner.window);
        inner.window = big;
        std::vector<Piece> kids;
        if (o.isContainer()) {
            for (const auto& c : static_cast<const Container&>(o).children())
                if (c) collect(*c, frac * c->localMatrix(), inner, false, kids);
        } else {
            Piece leaf = leafPiece(o, frac, big);
            if (leaf.surf) {
                leaf.obj = &o;
                leaf.weak = weakOf(o);
                leaf.sig = subtreeSig(o, false);  // its mask is composed separately
                kids.push_back(std::move(leaf));
            }
        }
        PixelRect full;
        for (const auto& k : kids) full = full.united(k.bounds);
        full = full.expanded(mx, my);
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

        if (canPatch && o.filters().empty() && full == e.full && alloc == e.alloc && e.masked == (maskObj != nullptr)) {
            PixelRect damage;
            auto add = [&](const PixelRect& r) { damage = damage.united(r); };
            if (changedAreas(e.kids, kidRecords, add) && changedAreas(e.maskKids, maskRecords, add)) {
                damage = damage.intersected(alloc);
                if (double(damage.w) * damage.h < 0.7 * double(alloc.w) * alloc.h) {
                    if (!damage.empty()) paintGroup(e, kids, maskKids, damage, true);
                    e.kids = std::move(kidRecords);
                    e.maskKids = std::move(maskRecords);
                    ++stats.groupsPatched;
                    return damage;
                }
            }
        }
        ++stats.groupsComposed;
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

    // Composes the parts (and the mask, unless filters must come first) within `area`.
    void paintGroup(SurfaceEntry& e, const std::vector<Piece>& kids, const std::vector<Piece>& maskKids,
                    const PixelRect& area, bool withMask) {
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

    void applyMask(SurfaceEntry& e, const std::vector<Piece>& maskKids, const PixelRect& area) {
        Surface maskSurf = Surface::argb(area.w, area.h);
        if (!maskSurf) return;
        {
            Context mc(maskSurf.get());
            for (const auto& k : maskKids)
                if (!k.bounds.intersected(area).empty()) compose(mc, k, -area.x, -area.y);
        }
        cairo_surface_flush(maskSurf.get());
        Context cr(e.surf.get());
        cairo_rectangle(cr, area.x - e.alloc.x, area.y - e.alloc.y, area.w, area.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, maskSurf.get(), area.x - e.alloc.x, area.y - e.alloc.y);
        cairo_paint(cr);
    }

    template <class Map>
    void evictFrom(Map& map, std::size_t& bytes) {
        for (auto it = map.begin(); it != map.end();) {
            bool expiredObject = false;
            if constexpr (std::is_same_v<typename Map::key_type, const DisplayObject*>) expiredObject = it->second.weak.expired();
            if (expiredObject || it->second.lastUse + IdleCalls < calls) {
                it = map.erase(it);
            } else {
                bytes += it->second.surf.bytes();
                ++it;
            }
        }
    }

    void evict() {
        std::size_t bytes = 0;
        if (!caching) {
            artShapes.clear(); ownShapes.clear(); texts.clear(); groups.clear();
        }
        evictFrom(artShapes, bytes);
        evictFrom(ownShapes, bytes);
        evictFrom(texts, bytes);
        evictFrom(groups, bytes);
        if (bytes > CacheBudget) {
            // Over budget: keep only what this call used.
            auto keepCurrent = [&](auto& map) {
                for (auto it = map.begin(); it != map.end();)
                    it = it->second.lastUse < calls ? map.erase(it) : std::next(it);
            };
            keepCurrent(artShapes); keepCurrent(ownShapes); keepCurrent(texts); keepCurrent(groups);
            bytes = 0;
            for (auto& [k, v] : artShapes) bytes += v.surf.bytes();
            for (auto& [k, v] : ownShapes) bytes += v.surf.bytes();
            for (auto& [k, v] : texts) bytes += v.surf.bytes();
            for (auto& [k, v] : groups) bytes += v.surf.bytes();
        }
        stats.cacheBytes = bytes;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::setCaching(bool on) {
    impl_->caching = on;
    if (!on) clearCaches();
}
bool Renderer::caching() const { return impl_->caching; }
void Renderer::setDirtyRepaint(bool on) { impl_->dirtyRepaint = on; }
void Renderer::setBackground(std::uint32_t rgb) { impl_->background = rgb & 0xFFFFFF; }
const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

void Renderer::clearCaches() {
    impl_->artShapes.clear();
    impl_->ownShapes.clear();
    impl_->texts.clear();
    impl_->groups.clear();
    impl_->last.valid = false;
    impl_->last.target = Surface();
    impl_->stats.cacheBytes = 0;
}

void Renderer::draw(const DisplayObject& object, cairo_surface_t* target, const Matrix& matrix, int quality,
                    double filterScale) {
    if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    Impl& d = *impl_;
    cairo_surface_flush(target);
    d.begin(object, quality, filterScale, cairo_image_surface_get_data(target));
    d.root = &object;
    d.rootTop = topOf(object);
    d.rootDevice = matrix;
    d.rootChainInverse = chainOf(object).inverted();
    Place place;
    place.window = {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    std::vector<Piece> pieces;
    d.collect(object, matrix, place, true, pieces);
    {
        Context cr(target);
        for (const auto& p : pieces) compose(cr, p, 0, 0);
    }
    cairo_surface_flush(target);
    d.evict();
}

void Renderer::render(Stage& stage, cairo_surface_t* target, double scale, double offX, double offY) {
    if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || !(scale > 0) || !std::isfinite(scale) ||
        !std::isfinite(offX) || !std::isfinite(offY))
        return;
    Impl& d = *impl_;
    cairo_surface_flush(target);
    int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    d.begin(stage, stage.quality(), scale, cairo_image_surface_get_data(target));
    Matrix placement{scale, 0, 0, scale, offX, offY};
    d.root = &stage;
    d.rootTop = topOf(stage);
    d.rootDevice = placement;  // the stage's own transform is not applied
    d.rootChainInverse = chainOf(stage).inverted();
    PixelRect stageRect = PixelRect::covering(offX, offY, offX + Stage::Width * scale, offY + Stage::Height * scale)
                              .intersected({0, 0, tw, th});
    Place place;
    place.window = stageRect;
    std::vector<Piece> pieces;
    for (const auto& c : stage.children())
        if (c) d.collect(*c, placement * c->localMatrix(), place, false, pieces);

    std::vector<Record> records = recordsOf(pieces);

    auto& last = d.last;
    bool full = !d.caching || !d.dirtyRepaint || !last.valid || last.target.get() != target || last.w != tw ||
                last.h != th || last.scale != scale || last.offX != offX || last.offY != offY ||
                last.quality != d.quality || last.background != d.background;
    cairo_region_t* dirty = cairo_region_create();
    if (!full) {
        auto add = [&](const PixelRect& r) {
            PixelRect c = r.intersected(stageRect);
            if (c.empty()) return;
            cairo_rectangle_int_t ri{c.x, c.y, c.w, c.h};
            cairo_region_union_rectangle(dirty, &ri);
        };
        if (!changedAreas(last.records, records, add)) full = true;  // stacking order changed
        double area = 0;
        for (int i = 0, n = cairo_region_num_rectangles(dirty); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(dirty, i, &r);
            area += double(r.width) * r.height;
        }
        if (area > 0.6 * double(stageRect.w) * stageRect.h) full = true;
        d.stats.repaintedArea = full ? 0 : area;
    }
    if (full) {
        cairo_region_destroy(dirty);
        cairo_rectangle_int_t ri{stageRect.x, stageRect.y, stageRect.w, stageRect.h};
        dirty = cairo_region_create_rectangle(&ri);
        d.stats.repaintedArea = double(stageRect.w) * stageRect.h;
    }
    d.stats.fullRepaint = full;

    if (!cairo_region_is_empty(dirty)) {
        Context cr(target);
        int n = cairo_region_num_rectangles(dirty);
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(dirty, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        setSourceColor(cr, d.background, 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const auto& p : pieces) {
            cairo_rectangle_int_t pr{p.bounds.x, p.bounds.y, p.bounds.w, p.bounds.h};
            if (p.bounds.empty() || cairo_region_contains_rectangle(dirty, &pr) == CAIRO_REGION_OVERLAP_OUT) continue;
            compose(cr, p, 0, 0);
        }
    }
    cairo_region_destroy(dirty);
    cairo_surface_flush(target);

    if (last.target.get() != target) last.target = Surface(cairo_surface_reference(target));
    last.w = tw;
    last.h = th;
    last.scale = scale;
    last.offX = offX;
    last.offY = offY;
    last.quality = d.quality;
    last.background = d.background;
    last.records = std::move(records);
    last.valid = true;
    d.evict();
}

}  // namespace pv

