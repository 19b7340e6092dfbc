// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The renderer's cached drawings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/GraphicsPainter.h"
#include "engine/render/RenderPieces.h"

namespace pv::render {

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
    std::uint64_t uses = 0;  // calls it was used in
    std::weak_ptr<const DisplayObject> keeper;  // kept while it lives (see RenderCache)
    bool aheadOnly = false;                     // made ahead for the keeper, not used since
    std::uint64_t appendedAt = 0;  // call in which commands were last appended
    PixelRect appended;            // where they were painted (fractional frame)
};

struct SurfaceEntry {
    std::weak_ptr<const DisplayObject> weak;
    std::uint64_t key = 0;
    PixelRect full;
    PixelRect alloc;
    Surface surf;
    std::uint64_t lastUse = 0;
    std::uint64_t uses = 0;  // calls it was used in
    std::weak_ptr<const DisplayObject> keeper;  // kept while it lives (see RenderCache)
    bool aheadOnly = false;                     // made ahead for the keeper, not used since
    // Groups: what the drawing was composed from, so a change can be patched in place.
    std::uint64_t layoutKey = 0;
    // A group of one drawing shows that drawing's surface (whose pixel (0, 0) lies at
    // `origin`), never patched in place: it belongs to the part.
    bool shared = false;
    int originX = 0, originY = 0;
    bool masked = false;
    std::vector<Record> kids, maskKids;
};

// One object's drawing at one transform (an object that moves by fractions of a pixel
// keeps a drawing per placement).
struct ObjectKey {
    const DisplayObject* obj = nullptr;
    std::uint64_t transform = 0;
    bool operator==(const ObjectKey&) const = default;
};

struct ObjectKeyHash {
    std::size_t operator()(const ObjectKey& k) const {
        return std::hash<const void*>{}(k.obj) ^ (std::size_t(k.transform) * 0x9E3779B97F4A7C15ull);
    }
};

// Every cached drawing of one renderer. Drawings not used for IdleCalls calls are dropped,
// and so are those of objects that no longer exist. A drawing made ahead for a hidden panel
// (its keeper) stays while the panel exists, however long it waits to be shown. Idle art
// drawings and texts, which any instance showing the same art or words can use, stay a while
// longer within a byte allowance, the last used first (of each, where it was shown longest):
// a screen left for another and then come back to (a shelf, then the piece being decorated,
// then the shelf) finds them ready.
struct RenderCache {
    static constexpr std::uint64_t IdleCalls = 90;
    static constexpr std::uint64_t IdleSurveyCalls = 16;  // idle art and texts are looked over this often
    static constexpr std::size_t Budget = std::size_t(512) << 20;

    std::unordered_map<std::string, ShapeEntry> artShapes;  // by art key and transform
    std::unordered_map<ObjectKey, ShapeEntry, ObjectKeyHash> ownShapes;
    std::unordered_map<std::string, SurfaceEntry> texts;     // by content and transform
    std::unordered_map<ObjectKey, SurfaceEntry, ObjectKeyHash> groups;

    void clear();
    // Bytes of the drawings held by a keeper (drawn ahead for hidden panels).
    std::size_t keptBytes() const;
    // Lets the drawings `keeper` holds go the usual way (dropped when unused); those made
    // only for it go at once.
    void release(const DisplayObject* keeper);
    // The same for its group drawings only.
    void releaseGroups(const DisplayObject* keeper);
    // Drops what is stale after call number `calls`, keeping idle art drawings and texts within
    // `idleAllowance` bytes; returns the bytes kept.
    std::size_t evict(std::uint64_t calls, std::size_t idleAllowance = 0);
};

}  // namespace pv::render
