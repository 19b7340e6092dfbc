// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// What the renderer composes: drawings ready to be placed ("pieces"), records of what a
// composition was made of (to find what changed since), and small helpers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geom.h"
#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/Surface.h"

namespace pv::render {

struct ShapeEntry;

// Mixes values into a 64-bit signature (what a drawing shows, where it is placed).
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
    // Its surface never changes once made (art shapes and texts; a shape extended by appended
    // commands, a group patched in place or a bitmap may), so what is learnt of its pixels holds.
    bool still = false;
    // An art drawing of the stage's own pieces, noted as used (and made, when `unmade`) only
    // once render() knows it is not hidden under an opaque piece; `frac` is where it is made.
    ShapeEntry* entry = nullptr;
    bool unmade = false;
    Matrix frac;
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

// A piece showing a cached drawing whose surface covers `alloc` (pixels relative to the
// object's integer placement ix, iy).
inline Piece cachedPiece(const Surface& surf, const PixelRect& alloc, int ix, int iy) {
    Piece p;
    p.surf = surf;
    p.x = ix + alloc.x;
    p.y = iy + alloc.y;
    p.bounds = alloc.translated(ix, iy);
    return p;
}

// Where a growing drawing's surface goes next: `have` joined with `need`, each side that
// `need` passes moved out by `room` more (a stroke that grows to the right gets room to the
// right, not all round), within `limit`.
PixelRect grownArea(const PixelRect& have, const PixelRect& need, int room, const PixelRect& limit);

// A surface covering `to` that holds `from`'s pixels (its pixel (0, 0) at `fromArea`'s
// corner; `fromArea` within `to`) and is clear elsewhere. Each byte is written once: the
// old pixels are copied row by row, only the new margins are cleared. Null on failure.
Surface enlarged(const Surface& from, const PixelRect& fromArea, const PixelRect& to);

// Where pieces are being collected: the area worth drawing (pixels of the surface being
// composed) and that surface's offset from the target's pixels.
struct Place {
    PixelRect window;
    Matrix parent;  // the parent's space to target pixels (a child's matrix is parent * its own)
    int ox = 0, oy = 0;
    bool eraseOk = false;  // the parent composes as a layer: erase children wipe it
    // The stage's own pieces, composed by render(): their art drawings are made and noted as
    // used only if something of them shows (see Piece::entry).
    bool stageLevel = false;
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

struct DepthGuard {
    explicit DepthGuard(int& d) : d_(d) { ++d_; }
    ~DepthGuard() { --d_; }
    bool tooDeep() const { return d_ > 256; }
    int& d_;
};

Record recordOf(const Piece& p);
std::vector<Record> recordsOf(const std::vector<Piece>& pieces);

// Transform from an object's space to its top ancestor's.
Matrix chainOf(const DisplayObject& o);
const DisplayObject* topOf(const DisplayObject& o);
std::weak_ptr<const DisplayObject> weakOf(const DisplayObject& o);
// Whether a weak reference still points at this very object.
bool sameObject(const std::weak_ptr<const DisplayObject>& w, const DisplayObject* o);
// Pixels covering a local rectangle after a transform, with a margin.
PixelRect deviceRect(const Rect& local, const Matrix& m, int margin);
// A rectangle of target pixels, within `within` (the stage's), where a still, untransformed
// piece is wholly opaque; empty when it has none worth using. Found from its pixels the first
// time it is asked, and kept with the surface.
PixelRect opaqueCore(const Piece& p, const PixelRect& within);
// Draws a still piece onto cr as compose() does, copying its pixels where it is wholly opaque
// (what composing them would give, at the cost of a copy) and composing only its rim.
void composeCopyingOpaque(cairo_t* cr, const Piece& p, const PixelRect& within);
// Draws a piece onto cr, moved by (dx, dy) pixels.
void compose(cairo_t* cr, const Piece& p, int dx, int dy, double extraAlpha = 1);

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

}  // namespace pv::render
