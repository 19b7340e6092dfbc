// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/Renderer.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/RendererImpl.h"

namespace pv {

using namespace render;

void Renderer::Impl::begin(const DisplayObject& top, const Matrix& device, int q, double fscale,
                           const void* pixels, int stageWidth, int stageHeight) {
    ++calls;
    stats.rasterised = stats.reused = stats.appended = stats.underOpaque = stats.composedAlone = 0;
    stats.groupsComposed = stats.groupsPatched = stats.groupsShared = stats.prepared = 0;
    quality = std::clamp(q, 1, 3);
    filterScale = fscale;
    targetPixels = pixels;
    stageW = stageWidth;
    stageH = stageHeight;
    rootTop = topOf(top);
    rootDevice = device;
    rootChainInverse = chainOf(top).inverted();
}

void Renderer::Impl::split(const Matrix& m, int& ix, int& iy, Matrix& frac, bool whole) const {
    double tx = std::isfinite(m.tx) ? std::clamp(m.tx, -1e8, 1e8) : 0;
    double ty = std::isfinite(m.ty) ? std::clamp(m.ty, -1e8, 1e8) : 0;
    const double steps = whole ? 1 : SubpixelSteps;
    tx = std::round(tx * steps) / steps;
    ty = std::round(ty * steps) / steps;
    double fx = std::floor(tx), fy = std::floor(ty);
    ix = static_cast<int>(fx);
    iy = static_cast<int>(fy);
    frac = m;
    frac.tx = tx - fx;
    frac.ty = ty - fy;
}

bool Renderer::Impl::spansStage(const Rect& extent) const {
    return extent.valid && (extent.width > stageW || extent.height > stageH);
}

bool Renderer::Impl::holdsStageSizedDrawing(const Container& c, const Matrix& m) const {
    if (!std::isfinite(m.tx) || !std::isfinite(m.ty) || (m.tx == std::round(m.tx) && m.ty == std::round(m.ty)))
        return false;
    // Its own leaves only (their bounds are kept by them): a walk over all it holds at every
    // level would cost every frame as much again as collecting it.
    for (const auto& k : c.children())
        if (k && !k->isContainer() && k->visible() && !k->isMask() &&
            spansStage((m * k->localMatrix()).applyBounds(k->contentBounds())))
            return true;
    return false;
}

// Whole pixels are already split off, so positions that differ by whole pixels give the same key.
// Quality is mixed in because the same transform at another quality needs its own drawing.
std::uint64_t Renderer::Impl::transformKey(const Matrix& frac) const {
    return Hash().add(frac).add(std::uint64_t(quality)).h;
}

std::uint64_t Renderer::Impl::textSig(const TextField& t) {
    return Hash().add(t.text()).add(t.fontSize()).add(std::uint64_t(t.color())).add(std::uint64_t(t.align()))
        .add(std::uint64_t(t.bold())).add(t.boxWidth()).add(t.boxHeight()).h;
}

std::uint64_t Renderer::Impl::subtreeSig(const DisplayObject& o, bool withMask, bool ownPlacement) const {
    DepthGuard guard(depth);
    if (guard.tooDeep()) return 0;
    Hash h;
    h.add(&o);
    // A group's own visibility is not part of its drawing (a hidden panel's drawing made
    // ahead serves when it shows).
    if (ownPlacement || !o.isContainer()) h.add(std::uint64_t(o.visible()));
    // A container's revision moves with its own placement too; its children sign what it shows.
    if (ownPlacement || !o.isContainer()) h.add(o.revision());
    if (ownPlacement) h.add(o.alpha()).add(o.localMatrix());
    h.add(std::uint64_t(o.blendMode())).add(std::uint64_t(o.cacheAsBitmap())).add(o.mask().get());
    for (const auto& f : o.filters())
        h.add(std::uint64_t(f.kind)).add(std::uint64_t(f.color)).add(f.alpha).add(f.blurX).add(f.blurY)
            .add(f.strength).add(std::uint64_t(f.quality));
    if (auto* s = dynamic_cast<const Shape*>(&o)) {
        h.add(s->graphics().generation()).add(std::uint64_t(s->graphics().commands().size())).add(s->artKey());
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        h.add(textSig(*t));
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
Matrix Renderer::Impl::deviceOf(const DisplayObject& x, const DisplayObject& masked, const Matrix& maskedDevice) const {
    // Read right to left: x's space to the top ancestor's, then to the drawn object's own space,
    // then to target pixels.
    if (topOf(x) == rootTop) return rootDevice * rootChainInverse * chainOf(x);
    // A mask that is not on the display list sits in the masked object's parent space.
    return maskedDevice * masked.localMatrix().inverted() * x.localMatrix();
}

// A translucent container needs one composed drawing because fading its children one by one would
// let overlapping ones show through each other. An erasing container must likewise cut as one
// shape. A plain leaf needs neither, as its alpha and operator are applied when its single piece
// is composed.
bool Renderer::Impl::needsGroup(const DisplayObject& o, bool erase) const {
    return o.mask() || !o.filters().empty() || o.cacheAsBitmap() || o.blendMode() == BlendMode::Layer ||
           (o.isContainer() && (o.alpha() < 1 || erase));
}

void Renderer::Impl::collect(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot,
                             std::vector<Piece>& out) {
    DepthGuard guard(depth);
    if (guard.tooDeep()) return;  // a cycle of masks, or absurd nesting
    if (!isRoot && !o.visible() && o.isContainer() && !o.isMask()) noteHidden(o, place, m, false);
    if (!isRoot && (!o.visible() || o.isMask() || !(o.alpha() > 0))) return;
    const bool whole = !isRoot && transformsAsWhole(o);
    if (!isRoot && o.isContainer()) {
        // A container squashed flat (a panel about to grow in from scale 0) shows nothing.
        const Matrix& l = o.localMatrix();
        if (!(std::abs(l.determinant()) > 1e-12)) {
            noteHidden(o, place, m, true);
            return;
        }
    }
    bool erase = !isRoot && place.eraseOk && o.blendMode() == BlendMode::Erase;
    Piece p;
    if (whole) {
        p = wholePiece(o, m, place);
    } else if (needsGroup(o, erase)) {
        p = groupPiece(o, m, place, isRoot);
    } else if (o.isContainer()) {
        // A container holding a drawing larger than the stage moves at whole pixels with all
        // it holds (its parts keep their places on it): a strip sweeping by fractions of a
        // pixel keeps one drawing of its shelf and of each of its cards.
        Matrix at = m;
        if (holdsStageSizedDrawing(static_cast<const Container&>(o), m)) at.tx = std::round(at.tx), at.ty = std::round(at.ty);
        Place inner = place;
        inner.eraseOk = false;
        inner.parent = at;
        for (const auto& c : static_cast<const Container&>(o).children())
            if (c) collect(*c, at * c->localMatrix(), inner, false, out);
        return;
    } else {
        p = leafPiece(o, m, place.window, place.stageLevel);
    }
    if (!p.surf && !p.unmade) return;
    p.obj = &o;
    p.weak = weakOf(o);
    p.alpha = isRoot ? 1 : std::min(1.0, o.alpha());
    p.op = erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER;
    p.place = Hash().add(m).add(p.alpha).add(std::uint64_t(p.op)).h;
    p.sig = Hash().add(p.sig).add(p.place).h;
    out.push_back(std::move(p));
}

Piece Renderer::Impl::leafPiece(const DisplayObject& o, const Matrix& m, const PixelRect& window, bool stageLevel) {
    Piece p;
    if (auto* s = dynamic_cast<const Shape*>(&o)) p = shapePiece(*s, m, window, stageLevel);
    else if (auto* t = dynamic_cast<const TextField*>(&o)) p = textPiece(*t, m, window);
    else if (auto* b = dynamic_cast<const Bitmap*>(&o)) p = bitmapPiece(*b, m, window);
    if (p.surf || p.unmade) p.sig = subtreeSig(o, false);  // a leaf's mask is composed by its group
    return p;
}

// The area a cached drawing covers: generous around the window, so that drawings that
// move a little stay usable.
PixelRect Renderer::Impl::allocWindow(const PixelRect& window) {
    // Bounded, so a drawing much larger than the target never costs more than a few
    // targets' worth of memory.
    int margin = std::min(std::max(window.w, window.h), 1024);
    return window.expanded(margin, margin);
}

void Renderer::Impl::noteHidden(const DisplayObject& o, const Place& place, const Matrix& m, bool squashed) {
    if (!stageFrame || !caching || !keeper.expired()) return;  // nested ones come with their panel
    auto it = prepared.find(&o);
    if (it != prepared.end() && sameObject(it->second, &o)) return;
    auto weak = weakOf(o);
    if (weak.expired()) return;
    prepared[&o] = weak;
    // On show in the last frame, it is being put away (a thing found, a game over, a panel
    // closed), not waiting to show: drawing it ahead would cost the very frame it leaves and
    // push out the drawings of panels still to come.
    if (wasOnShow(o)) return;
    hiddenSeen.push_back({weak, place.parent, m, squashed, place});
}

bool Renderer::Impl::wasOnShow(const DisplayObject& o) const {
    if (!last.valid) return false;
    for (const Record& r : last.records) {
        auto live = r.weak.lock();
        if (!live || live.get() != r.obj) continue;
        for (const DisplayObject* q = live.get(); q; q = q->parent())
            if (q == &o) return true;
    }
    return false;
}

void Renderer::Impl::prepareTexts(const DisplayObject& o, const Matrix& m, const Place& place) {
    DepthGuard guard(depth);
    if (guard.tooDeep()) return;
    if (auto* t = dynamic_cast<const TextField*>(&o)) {
        textPiece(*t, m, place.window);
    } else if (o.isContainer() && !needsGroup(o, false)) {
        // Within a group a text is drawn in the group's own space: those are left to the group.
        for (const auto& c : static_cast<const Container&>(o).children())
            if (c && c->visible() && !c->isMask() && c->alpha() > 0) prepareTexts(*c, m * c->localMatrix(), place);
    }
}

void Renderer::Impl::prepareHidden(std::size_t pinBudget) {
    if (hiddenSeen.empty()) return;
    const Stats counted = stats;
    int count = 0;
    for (const Hidden& h : hiddenSeen) {
        auto o = h.weak.lock();
        if (!o) continue;
        // Drawn where it would rest: at its place, without its own scale and turn, as it is
        // drawn while it grows in. An invisible one may also be shown as it stands: its
        // parts are drawn there too when that is another place.
        const Matrix rest = restingPlace(h.parent, *o);
        const bool standsElsewhere = !h.squashed && o->isContainer() && !needsGroup(*o, false) &&
                                     !(h.at.a == rest.a && h.at.b == rest.b && h.at.c == rest.c && h.at.d == rest.d &&
                                       h.at.tx == rest.tx && h.at.ty == rest.ty);
        keeper = h.weak;
        // Its texts always (small), laid out and drawn; its whole drawing while the drawings
        // kept for hidden panels stay within the budget (a screen's panels are often the size
        // of the screen, each kept for as long as the screen lasts).
        if (o->isContainer())
            for (const auto& c : static_cast<const Container&>(*o).children())
                if (c && c->visible() && !c->isMask() && c->alpha() > 0) {
                    prepareTexts(*c, rest * c->localMatrix(), h.place);
                    if (standsElsewhere) prepareTexts(*c, h.at * c->localMatrix(), h.place);
                }
        // What its parts would hold, about: not made at all beyond the budget, so that the
        // panels of a screen are not all drawn (and held for a while) at once.
        const PixelRect area = deviceRect(o->boundsWith(rest), Matrix{}, 1).intersected(allocWindow(h.place.window));
        const std::size_t estimate = std::size_t(std::max(0, area.w)) * std::size_t(std::max(0, area.h)) * 4;
        // The panels of the screen built last are the likeliest to show next: the drawings of
        // panels seen in earlier frames give way to theirs (those seen in one frame keep
        // theirs in the order they are stacked, the screen's before the overlays above it).
        while (!pinnedPanels.empty() && pinnedPanels.front().seenAt < calls &&
               cache.keptBytes() + estimate > pinBudget) {
            if (auto old = pinnedPanels.front().weak.lock()) cache.release(old.get());
            pinnedPanels.pop_front();
        }
        if (cache.keptBytes() + estimate <= pinBudget) {
            groupPiece(*o, rest, h.place, false);
            if (standsElsewhere) {
                // Shown as it stands, a plain container is drawn as its parts.
                Place inner = h.place;
                inner.eraseOk = false;
                inner.parent = h.at;
                inner.stageLevel = false;  // made now, ahead
                std::vector<Piece> parts;
                for (const auto& c : static_cast<const Container&>(*o).children())
                    if (c) collect(*c, h.at * c->localMatrix(), inner, false, parts);
            }
            // Over the budget: its parts alone, not the drawing they compose (as large as the
            // panel, and made from them quickly in its first frame, with what changed as it
            // shows); else nothing.
            if (cache.keptBytes() > pinBudget) cache.releaseGroups(o.get());
            if (cache.keptBytes() > pinBudget) cache.release(o.get());
            else pinnedPanels.push_back({h.weak, calls});
        }
        keeper.reset();
        ++count;
    }
    hiddenSeen.clear();
    stats = counted;
    stats.prepared = count;
}

namespace {

// Drawings are pixel buffers of up to several megabytes. Freed, they stay in the C library's
// heap, which seldom shrinks on its own: the memory of a screen left would stay with the
// process while the next one's drawings are made. After a large drop it is given back.
constexpr std::size_t TrimAfterDropping = std::size_t(8) << 20;

void giveFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

void Renderer::Impl::evict() {
    const std::size_t before = stats.cacheBytes;
    if (!caching) cache.clear();
    // Motions are compared from one frame to the next: older ones mean nothing.
    if (calls % 32 == 0) {
        std::erase_if(motions, [&](const auto& kv) { return kv.second.seenAt + 1 < calls; });
        std::erase_if(prepared, [](const auto& kv) { return kv.second.expired(); });
    }
    stats.cacheBytes = cache.evict(calls, caching ? idleAllowance : 0);
    if (caching && before > stats.cacheBytes + TrimAfterDropping) giveFreedMemoryBack();
}

std::uint64_t Renderer::Impl::prefixSig(const std::vector<Record>& records, std::size_t n,
                                       const PixelRect& stageRect) const {
    Hash h;
    h.add(std::uint64_t(background)).add(std::uint64_t(quality)).add(std::uint64_t(n));
    h.add(std::uint64_t(stageRect.x)).add(std::uint64_t(stageRect.y)).add(std::uint64_t(stageRect.w))
        .add(std::uint64_t(stageRect.h));
    for (std::size_t i = 0; i < n; ++i) {
        const Record& r = records[i];
        h.add(r.obj).add(r.sig).add(std::uint64_t(r.bounds.x)).add(std::uint64_t(r.bounds.y))
            .add(std::uint64_t(r.bounds.w)).add(std::uint64_t(r.bounds.h));
    }
    return h.h;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() {
    const bool large = impl_->stats.cacheBytes > TrimAfterDropping;
    impl_.reset();
    if (large) giveFreedMemoryBack();
}

void Renderer::setCaching(bool on) {
    impl_->caching = on;
    if (!on) clearCaches();
}
bool Renderer::caching() const { return impl_->caching; }
void Renderer::setDirtyRepaint(bool on) { impl_->dirtyRepaint = on; }
void Renderer::setFilterPatching(bool on) { impl_->patchFiltered = on; }
// The top byte is dropped. render() compares the colour with that of its last call, so a change
// leads to a full repaint without further notice.
void Renderer::setBackground(std::uint32_t rgb) { impl_->background = rgb & 0xFFFFFF; }
const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

void Renderer::clearCaches() {
    impl_->cache.clear();
    impl_->motions.clear();
    impl_->prepared.clear();
    impl_->pinnedPanels.clear();
    impl_->hiddenSeen.clear();
    impl_->backdrop = {};
    impl_->last.valid = false;
    impl_->last.target = Surface();
    impl_->stats.cacheBytes = 0;
}

void Renderer::draw(const DisplayObject& object, cairo_surface_t* target, const Matrix& matrix, int quality,
                    double filterScale) {
    if (!isImageSurface(target)) return;
    Impl& d = *impl_;
    cairo_surface_flush(target);
    // A picture taken of an object is drawn exactly, never from a bitmap, and at a quarter
    // pixel however large it is (a measure or a copy reads its pixels where they are).
    constexpr int Unbounded = std::numeric_limits<int>::max();
    d.begin(object, matrix, quality, filterScale, cairo_image_surface_get_data(target), Unbounded, Unbounded);
    d.stageFrame = false;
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

namespace {

// Copies the pixels within `area` (target pixels) from one image surface of four bytes a
// pixel to another of the same format; each surface's pixel (0, 0) lies at its (x, y) on the
// target. Row by row: a copy through a clip of hundreds of bands costs far more.
void copyPixels(cairo_surface_t* to, int toX, int toY, cairo_surface_t* from, int fromX, int fromY,
                cairo_region_t* area) {
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    unsigned char* dst = cairo_image_surface_get_data(to);
    const unsigned char* src = cairo_image_surface_get_data(from);
    if (!dst || !src) return;
    const int ds = cairo_image_surface_get_stride(to), ss = cairo_image_surface_get_stride(from);
    const PixelRect toRect{toX, toY, cairo_image_surface_get_width(to), cairo_image_surface_get_height(to)};
    const PixelRect fromRect{fromX, fromY, cairo_image_surface_get_width(from), cairo_image_surface_get_height(from)};
    for (int i = 0, n = cairo_region_num_rectangles(area); i < n; ++i) {
        cairo_rectangle_int_t ri;
        cairo_region_get_rectangle(area, i, &ri);
        const PixelRect r = PixelRect{ri.x, ri.y, ri.width, ri.height}.intersected(toRect).intersected(fromRect);
        if (r.empty()) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(dst + std::ptrdiff_t(y - toY) * ds + std::ptrdiff_t(r.x - toX) * 4,
                        src + std::ptrdiff_t(y - fromY) * ss + std::ptrdiff_t(r.x - fromX) * 4, std::size_t(r.w) * 4);
    }
    cairo_surface_mark_dirty(to);
}

}  // namespace

void Renderer::render(Stage& stage, cairo_surface_t* target, double scale, double offX, double offY) {
    if (!isImageSurface(target) || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(offX) ||
        !std::isfinite(offY))
        return;
    Impl& d = *impl_;
    cairo_surface_flush(target);
    int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    Matrix placement{scale, 0, 0, scale, offX, offY};  // the stage's own transform is not applied
    PixelRect stageRect = PixelRect::covering(offX, offY, offX + Stage::Width * scale, offY + Stage::Height * scale)
                              .intersected({0, 0, tw, th});
    d.begin(stage, placement, stage.quality(), scale, cairo_image_surface_get_data(target), stageRect.w, stageRect.h);
    d.stageFrame = true;
    Place place;
    place.window = stageRect;
    place.parent = placement;
    place.stageLevel = d.caching;
    std::vector<Piece> pieces;
    for (const auto& c : stage.children())
        if (c) d.collect(*c, placement * c->localMatrix(), place, false, pieces);

    std::vector<Record> records = recordsOf(pieces);

    auto& last = d.last;
    bool full = !d.caching || !d.dirtyRepaint || !last.valid || last.target.get() != target || last.w != tw ||
                last.h != th || last.scale != scale || last.offX != offX || last.offY != offY ||
                last.quality != d.quality || last.background != d.background;
    const bool samePlacement = !full;  // the last frame is on the target, placed as this one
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

    // The lowest piece that differs from the last frame's at the same place in the stack.
    std::size_t firstChanged = 0;
    if (samePlacement) {
        const std::size_t n = std::min(records.size(), last.records.size());
        while (firstChanged < n) {
            const Record &a = records[firstChanged], &b = last.records[firstChanged];
            if (a.obj != b.obj || !sameObject(b.weak, b.obj) || a.sig != b.sig || !(a.bounds == b.bounds)) break;
            ++firstChanged;
        }
    }
    // Pieces below the change that stayed below it for two frames are kept in the backdrop
    // while they stay as they were, once a frame repaints a good share of the stage (a small
    // change over a still screen costs little to compose afresh and would not pay for a
    // stage-sized copy). It fills in as frames repaint over it: wherever it does not hold them
    // yet, they are composed on the target as ever and that area is copied into it, so
    // making it costs a frame no more than a copy of what it repaints.
    auto& bd = d.backdrop;
    const bool keepsBackdrop = d.caching && d.dirtyRepaint;
    std::size_t below = 0;
    if (keepsBackdrop && bd.surf && bd.count > 0 && bd.count <= firstChanged &&
        bd.sig == d.prefixSig(records, bd.count, stageRect))
        below = bd.count;
    else if (bd.surf)
        bd = {};  // what it holds changed: let it go
    const double stageArea = double(stageRect.w) * stageRect.h;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    const bool fourBytes = format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;  // as the hosts draw
    // A change that moved up and stayed there (a fanfare over a screen whose own pieces
    // changed before) gets a backdrop of all it leaves beneath, in place of the smaller one.
    const bool movedUp = below && firstChanged > below;
    if (keepsBackdrop && fourBytes && (!below || movedUp) && samePlacement && firstChanged > 0 &&
        firstChanged == last.firstChanged && d.stats.repaintedArea >= Impl::BackdropFromShare * stageArea) {
        // Uncleared: it is read only where it has been filled.
        if (!movedUp) bd.surf = Surface::uncleared(format, stageRect.w, stageRect.h);
        if (bd.surf) {
            bd.count = below = firstChanged;
            bd.sig = d.prefixSig(records, firstChanged, stageRect);
            bd.filled = Region();
        } else {
            bd = {};
        }
    }
    last.firstChanged = firstChanged;
    d.stats.fromBackdrop = 0;

    cairo_rectangle_int_t box;
    cairo_region_get_extents(dirty, &box);
    d.stats.repaintedBox = {box.x, box.y, box.width, box.height};

    // The highest piece that is opaque over all the repaint hides everything beneath it (a
    // screen's backdrop over the root's): the repaint starts with it, copied, and what it
    // hides is neither cleared nor composed, nor drawn if it has no drawing yet, nor kept in
    // use (a drawing hidden for good is let go like any drawing no longer shown). Above the
    // backdrop's pieces it hides the backdrop too; among them, where they are composed they
    // start with it.
    std::size_t coverFrom = pieces.size();
    const PixelRect boxRect{box.x, box.y, box.width, box.height};
    for (std::size_t i = pieces.size(); i-- > 0 && !boxRect.empty();) {
        Piece& p = pieces[i];
        if (!p.still || p.transformed || p.op != CAIRO_OPERATOR_OVER || p.alpha < 1 || !p.bounds.containsRect(boxRect))
            continue;
        d.finishStagePiece(p);
        if (opaqueCore(p, stageRect).containsRect(boxRect)) {
            coverFrom = i;
            break;
        }
    }
    const bool covered = coverFrom < pieces.size();
    const bool coveredAbove = covered && coverFrom >= below;
    const bool coveredBeneath = covered && coverFrom < below;
    d.stats.underOpaque = !covered ? 0 : static_cast<int>(coveredAbove ? coverFrom - below : coverFrom);

    if (!cairo_region_is_empty(dirty)) {
        Context cr(target);
        // The clip cr holds: built from an area's rectangles only when a piece needs it (one
        // wholly inside the area is composed within its own rectangle instead), as building
        // it from hundreds of bands costs about as much as composing a piece.
        cairo_region_t* clipped = nullptr;
        auto clipTo = [&](cairo_region_t* area) {
            if (clipped == area) return;
            cairo_reset_clip(cr);
            for (int i = 0, n = cairo_region_num_rectangles(area); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(area, i, &r);
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            }
            cairo_clip(cr);
            clipped = area;
        };
        // Composes pieces [from, to) within `area`.
        auto composeWithin = [&](cairo_region_t* area, std::size_t from, std::size_t to) {
            const bool banded = cairo_region_num_rectangles(area) > 1;
            for (std::size_t i = from; i < to; ++i) {
                Piece& p = pieces[i];
                if (covered && i == coverFrom) {
                    // Opaque over the whole repaint: its pixels replace what was there.
                    Piece copy = p;
                    copy.op = CAIRO_OPERATOR_SOURCE;
                    clipTo(area);
                    compose(cr, copy, 0, 0);
                    continue;
                }
                cairo_rectangle_int_t pr{p.bounds.x, p.bounds.y, p.bounds.w, p.bounds.h};
                const cairo_region_overlap_t overlap = cairo_region_contains_rectangle(area, &pr);
                if (p.bounds.empty() || overlap == CAIRO_REGION_OVERLAP_OUT) continue;
                d.finishStagePiece(p);  // made only now that something of it shows
                if (overlap == CAIRO_REGION_OVERLAP_IN && (banded || clipped != area)) {
                    // Wholly inside the area (as everything that moved is): composed within
                    // its own rectangle, the same pixels. Cairo composes once per rectangle
                    // of the clip, and the area repainted under many small moving drawings
                    // (a shower of confetti) is hundreds of bands; a transformed drawing pays
                    // its set-up again in each.
                    cairo_save(cr);
                    cairo_reset_clip(cr);
                    cairo_rectangle(cr, pr.x, pr.y, pr.width, pr.height);
                    cairo_clip(cr);
                    composeCopyingOpaque(cr, p, stageRect);
                    cairo_restore(cr);
                    if (banded) ++d.stats.composedAlone;
                } else {
                    clipTo(area);
                    composeCopyingOpaque(cr, p, stageRect);
                }
            }
        };
        // Where the pieces below must be composed: all of the repainted area, less what the
        // backdrop holds; nowhere under a cover above them.
        Region beneath;
        if (!coveredAbove) cairo_region_union(beneath.get(), dirty);
        if (below && !coveredAbove) {
            Region copied;
            cairo_region_union(copied.get(), dirty);
            cairo_region_intersect(copied.get(), bd.filled.get());
            if (!copied.empty()) {
                copyPixels(target, 0, 0, bd.surf.get(), stageRect.x, stageRect.y, copied.get());
                d.stats.fromBackdrop = static_cast<int>(below);
            }
            cairo_region_subtract(beneath.get(), bd.filled.get());
        }
        if (!beneath.empty()) {
            if (!coveredBeneath) {
                clipTo(beneath.get());
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                setSourceColor(cr, d.background, 1);
                cairo_paint(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            }
            composeWithin(beneath.get(), coveredBeneath ? coverFrom : 0, below);
            if (below) {
                // What was just composed of the pieces below goes into the backdrop.
                cairo_surface_flush(target);
                copyPixels(bd.surf.get(), stageRect.x, stageRect.y, target, 0, 0, beneath.get());
                cairo_region_union(bd.filled.get(), beneath.get());
            }
        }
        composeWithin(dirty, coveredAbove ? coverFrom : below, pieces.size());
    }
    cairo_region_destroy(dirty);
    cairo_surface_flush(target);
    // The art drawings of the rest are in use where they show, unrepainted; those hidden
    // under the cover are not. One not made yet was hidden when last composed and its pixels
    // are where they were: it holds no pixels, and stays measured so that it is not measured
    // anew at every frame.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        if (!p.entry) continue;
        if (!p.unmade && !(covered && i < coverFrom)) d.finishStagePiece(p);
        else if (!p.entry->surf) p.entry->lastUse = d.calls;
    }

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
    // Drawings kept for hidden panels: at most three stages' worth of pixels (the parts of
    // a panel the size of the stage, and of a few smaller ones).
    const std::size_t stageBytes = std::size_t(stageRect.w) * std::size_t(std::max(0, stageRect.h)) * 4;
    d.prepareHidden(stageBytes * 3);
    // Idle art drawings and texts: two stages' worth, a screen's backdrop and its pictures.
    d.idleAllowance = stageBytes * 2;
    d.evict();
}

}  // namespace pv

