// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Renderer: draws the display list with Cairo.
//
// It is retained: what did not change since the last frame is not rasterised again.
// - Art drawings (Shapes with an artKey) are cached per (art key, transform, quality) and
//   shared by every instance showing them.
// - A code-drawn Shape keeps its own drawing; when its command list only grew since the
//   last frame (same Graphics::generation(), more commands) just the new commands are
//   painted onto it.
// - Groups (cacheAsBitmap, masks, filters, layers, containers with alpha) keep their
//   composed drawing until something inside them changes.
//   When only some of their parts changed, only the area of those parts is composed again
//   (a shape that grew by a stroke: the stroke's area). With filters, that area grown by the
//   filters' spread is filtered again from the parts around it, so a blurred stroke shape
//   costs the same at its 3,000th segment as at its third.
// - render() repaints only the union of the old and new bounds of what changed on the
//   stage (for a grown stroke, its area), when it draws onto the same target with the same
//   placement as last time. While only the upper pieces of the stage change (a panel
//   growing in, a fanfare's confetti over a still screen), the pieces below are kept in a
//   backdrop, filled in as they are repainted, and a repaint copies it where it holds them.
// - A container that is hidden (invisible, or squashed to scale 0 before it grows in) is
//   drawn ahead at rest in the first frame it is seen, its texts laid out and its parts
//   rasterised, and those drawings are kept while it exists: a reward panel that pops in
//   finds them ready instead of paying for them in its first frames.
// With caching off (the reference mode) everything is rasterised afresh on every call.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "engine/base/geom.h"

namespace pv {

class DisplayObject;
class Stage;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage onto an ARGB32 (or RGB24) image surface: stage point (x, y) lands on
    // pixel (offX + x * scale, offY + y * scale). Only the stage's rectangle is painted
    // (with the background colour under the objects); the host paints any letterbox bars.
    void render(Stage& stage, cairo_surface_t* target, double scale = 1, double offX = 0, double offY = 0);

    // Draws an object and its descendants over what the target holds. `matrix` maps the
    // object's own space to target pixels (its own x, y, scale, rotation, alpha, blend and
    // visibility are not applied; its mask and filters are). quality 1..3 as Stage::quality.
    // Filter sizes are multiplied by filterScale.
    void draw(const DisplayObject& object, cairo_surface_t* target, const Matrix& matrix, int quality,
              double filterScale = 1);

    // Reference mode when false: nothing is reused between calls.
    void setCaching(bool on);
    bool caching() const;
    // Whether render() may repaint only the changed area (on by default; needs caching).
    void setDirtyRepaint(bool on);
    // Whether groups with filters are patched where their parts changed (on by default),
    // or filtered whole again (the reference the benchmarks compare with).
    void setFilterPatching(bool on);
    // Stage background colour, 0xRRGGBB (white by default).
    void setBackground(std::uint32_t rgb);
    // Drops every cached drawing.
    void clearCaches();

    struct Stats {
        int rasterised = 0;       // leaf drawings rasterised afresh in the last call
        int reused = 0;           // leaf and group drawings reused from the cache
        int appended = 0;         // shapes brought up to date by painting appended commands
        int groupsComposed = 0;   // groups composed afresh
        int groupsPatched = 0;    // groups composed again only where their parts changed
        int groupsShared = 0;     // groups of one drawing that show its surface (nothing composed)
        int prepared = 0;         // hidden panels drawn ahead in it (their work is not counted above)
        bool fullRepaint = true;  // last render() repainted the whole stage
        int fromBackdrop = 0;     // pieces under the change that render() took from its backdrop
        int underOpaque = 0;      // pieces render() left out, hidden under an opaque piece over all it repainted
        int composedAlone = 0;    // pieces render() composed within their own rectangle (wholly inside the repainted area)
        double repaintedArea = 0; // pixels repainted by the last render()
        // The box around them (target pixels): what a host must upload again.
        struct Box {
            int x = 0, y = 0, w = 0, h = 0;
        } repaintedBox;
        std::size_t cacheBytes = 0;
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pv
