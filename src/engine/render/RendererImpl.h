// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The renderer's insides, shared by its source files: how a display list becomes pieces
// (Renderer.cpp), the drawings of leaves (LeafDrawings.cpp) and of groups
// (GroupDrawings.cpp).
#pragma once

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderPieces.h"
#include "engine/render/Renderer.h"

namespace pv {

class Container;

using render::Piece;
using render::Place;
using render::Record;
using render::RenderCache;
using render::ShapeEntry;
using render::SurfaceEntry;

struct Renderer::Impl {
    // Placement of drawings: a quarter of a pixel (whole pixels for those larger than the stage).
    static constexpr double SubpixelSteps = 4;
    // The share of the stage a frame must repaint for the pieces beneath its change to be
    // kept in a backdrop.
    static constexpr double BackdropFromShare = 0.125;
    // Room added on each side a growing drawing passes when it must be enlarged.
    static constexpr int GrowthRoom = 192;

    bool caching = true;
    bool dirtyRepaint = true;
    bool patchFiltered = true;
    std::uint32_t background = 0xFFFFFF;
    std::uint64_t calls = 0;
    // Bytes of idle art drawings and texts kept past the idle rule (see RenderCache): set by
    // render() from the stage's size; a renderer that only takes pictures keeps none.
    std::size_t idleAllowance = 0;
    Stats stats;

    RenderCache cache;

    // The own scale, skew and rotation each container had when last drawn in a stage frame.
    struct Motion {
        std::weak_ptr<const DisplayObject> weak;
        double a = 1, b = 0, c = 0, d = 1;
        std::uint64_t seenAt = 0;
    };
    std::unordered_map<const DisplayObject*, Motion> motions;
    bool stageFrame = false;  // in render(), not in draw()

    // Hidden containers (invisible, or squashed to scale 0 before they grow in) seen in stage
    // frames: each is drawn once ahead at rest, its texts laid out and its parts rasterised,
    // so the frames in which it appears find them ready.
    struct Hidden {
        std::weak_ptr<const DisplayObject> weak;
        Matrix parent;
        Matrix at;              // its own space on the target (parent * its own matrix)
        bool squashed = false;  // at scale 0, to grow in (else invisible)
        Place place;
    };
    std::vector<Hidden> hiddenSeen;  // this frame's, not yet prepared
    std::unordered_map<const DisplayObject*, std::weak_ptr<const DisplayObject>> prepared;
    std::weak_ptr<const DisplayObject> keeper;  // while preparing: the panel being prepared
    struct Pinned {
        std::weak_ptr<const DisplayObject> weak;
        std::uint64_t seenAt = 0;
    };
    std::deque<Pinned> pinnedPanels;  // whose drawings are kept, oldest first
    // Marks a cached drawing used in this call (and, while preparing, kept for the panel).
    template <class Entry>
    void noteUse(Entry& e) {
        if (keeper.expired()) {
            e.aheadOnly = false;
        } else {
            if (e.lastUse == 0) e.aheadOnly = true;
            e.keeper = keeper;
        }
        if (e.lastUse != calls) ++e.uses;
        e.lastUse = calls;
    }
    // Notes a hidden container for preparing, once in its life.
    void noteHidden(const DisplayObject& o, const Place& place, const Matrix& m, bool squashed);
    // Whether a drawing of o or of something in it was in the last stage frame.
    bool wasOnShow(const DisplayObject& o) const;
    // Prepares the hidden containers noted in this frame; the drawings kept for them (texts
    // apart) stay within `pinBudget` bytes.
    void prepareHidden(std::size_t pinBudget);
    // Lays out and draws the texts under o (placed by m) as they will be drawn.
    void prepareTexts(const DisplayObject& o, const Matrix& m, const Place& place);

    // Per call.
    int quality = 2;
    double filterScale = 1;
    Matrix rootDevice;        // the drawn object's space to target pixels
    Matrix rootChainInverse;  // its top ancestor's space to its own
    const DisplayObject* rootTop = nullptr;
    const void* targetPixels = nullptr;
    int stageW = 0, stageH = 0;  // the stage's extent on the target, in pixels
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
        std::size_t firstChanged = 0;  // the lowest piece that changed in that frame
    } last;

    // The stage's lower pieces composed (over the background) while only pieces above them
    // change, as under a panel growing in or a fanfare's confetti: a repaint copies it where
    // it holds them and composes only the pieces above. It fills in as the areas repainted
    // over it are composed: each is copied into it on the way. Kept for one target and
    // placement.
    struct Backdrop {
        Surface surf;
        std::size_t count = 0;    // pieces it holds: the first `count`
        std::uint64_t sig = 0;    // what they were (records and placement)
        Region filled;            // where it holds them (stage pixels on the target)
    } backdrop;
    // The signature of the first n pieces' records, with the target's placement.
    std::uint64_t prefixSig(const std::vector<Record>& records, std::size_t n, const PixelRect& stageRect) const;

    // Starts a call that draws `top` with its own space placed by `device` (target pixels)
    // on a stage of stageWidth x stageHeight target pixels.
    void begin(const DisplayObject& top, const Matrix& device, int q, double fscale, const void* pixels,
               int stageWidth, int stageHeight);

    // Splits a transform into whole pixels and the fraction a drawing is made at. Drawings
    // are placed at a quarter of a pixel (with caching on and off alike, so a cached drawing
    // equals a fresh one): an object that scrolls or tweens reuses at most four drawings
    // per axis instead of rasterising anew at every frame. A drawing that spans the stage
    // (`whole`, see spansStage) is placed at whole pixels: one drawing however it moves.
    void split(const Matrix& m, int& ix, int& iy, Matrix& frac, bool whole) const;

    // Whether a drawing of this extent (in target pixels) is wider or taller than the stage.
    // Such a drawing (a scrolling strip, a backdrop) never shows whole, holds megabytes, and
    // takes tens of milliseconds to rasterise: at a quarter pixel it would be made four times
    // over (per axis) as it moves, and a step of a whole pixel does not show on something that
    // large moving. Decided from the object's own bounds, never from what was drawn before,
    // so caching on and off place it alike.
    bool spansStage(const Rect& extent) const;
    // Whether a plain container placed by m (at a fraction of a pixel) holds, as one of its
    // own leaves, a drawing that spans the stage: then it is placed at whole pixels with all
    // it holds.
    bool holdsStageSizedDrawing(const Container& c, const Matrix& m) const;

    std::uint64_t transformKey(const Matrix& frac) const;

    // What a text field shows: its text and everything that styles or boxes it.
    static std::uint64_t textSig(const TextField& t);

    // What an object and its descendants show, independent of where they are placed. Without
    // `ownPlacement` the object's own transform and alpha are left out (a group's drawing is
    // made at a transform keyed apart, and its alpha is applied when it is composed).
    std::uint64_t subtreeSig(const DisplayObject& o, bool withMask = true, bool ownPlacement = true) const;

    // Where an object lands in target pixels (masks may live anywhere in the tree).
    Matrix deviceOf(const DisplayObject& x, const DisplayObject& masked, const Matrix& maskedDevice) const;

    bool needsGroup(const DisplayObject& o, bool erase) const;

    void collect(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot, std::vector<Piece>& out);

    // The drawing of a shape, text field or bitmap, with what it shows as its signature.
    Piece leafPiece(const DisplayObject& o, const Matrix& m, const PixelRect& window, bool stageLevel = false);

    // The area a cached drawing covers: generous around the window, so that drawings that
    // move a little stay usable.
    static PixelRect allocWindow(const PixelRect& window);

    void paintShape(ShapeEntry& e, const Shape& s, const Matrix& frac, std::size_t from);

    void freshShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window);
    // Sets up a drawing's place and size without making it (it has no surface yet).
    void measureShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window);
    // Makes a stage piece's art drawing that was only measured, and notes it as used.
    void finishStagePiece(Piece& p);

    // Brings an own-shape drawing up to date by painting only the appended commands.
    bool appendShape(ShapeEntry& e, const Shape& s, const Matrix& frac, const PixelRect& window);

    Piece shapePiece(const Shape& s, const Matrix& m, const PixelRect& window, bool stageLevel = false);

    Piece textPiece(const TextField& t, const Matrix& m, const PixelRect& window);

    Piece bitmapPiece(const Bitmap& b, const Matrix& m, const PixelRect& window);

    // Pixels the group's filters may spread beyond its drawing, per side.
    void groupMargins(const DisplayObject& o, int& mx, int& my) const;

    Piece groupPiece(const DisplayObject& o, const Matrix& m, const Place& place, bool isRoot);

    // Whether a container scales or turns as a whole in this frame: its own scale, skew or
    // rotation differs from the last frame's (stage frames with caching only).
    bool transformsAsWhole(const DisplayObject& o);

    // A container that scales or turns as a whole: drawn once as a group at its resting
    // transform (its own scale and rotation left out) and that drawing transformed, at the
    // frame's quality, while it animates.
    Piece wholePiece(const DisplayObject& o, const Matrix& m, const Place& place);
    // Where such a container's drawing at rest is made: at its place in its parent, without
    // its own scale and turn, at whole pixels.
    static Matrix restingPlace(const Matrix& parent, const DisplayObject& o);

    // Composes a group's drawing. When the previous drawing of the same layout can be
    // patched, only the area where its parts changed is composed again (for filters, with
    // their spread), and that area is returned.
    std::optional<PixelRect> composeGroup(SurfaceEntry& e, const DisplayObject& o, const Matrix& frac, Place inner,
                                          const DisplayObject* maskObj, const Matrix& maskFrac, int mx, int my,
                                          bool canPatch);

    // Composes the parts (and the mask, unless filters must come first) within `area`.
    void paintGroup(SurfaceEntry& e, const std::vector<Piece>& kids, const std::vector<Piece>& maskKids,
                    const PixelRect& area, bool withMask);

    bool growGroup(SurfaceEntry& e, const PixelRect& need, const PixelRect& big);

    void patchFilteredArea(SurfaceEntry& e, const DisplayObject& o, const std::vector<Piece>& kids,
                           const std::vector<Piece>& maskKids, const PixelRect& in, const PixelRect& out);

    void applyMask(SurfaceEntry& e, const std::vector<Piece>& maskKids, const PixelRect& area);

    void evict();
};

}  // namespace pv
