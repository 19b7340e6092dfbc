// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/RenderCache.h"

#include <type_traits>

namespace pv::render {

namespace {

template <class Map>
void dropStale(Map& map, std::uint64_t calls) {
    for (auto it = map.begin(); it != map.end();) {
        bool gone = false;
        if constexpr (std::is_same_v<typename Map::key_type, ObjectKey>) gone = it->second.weak.expired();
        const bool idle = it->second.lastUse + RenderCache::IdleCalls < calls && it->second.keeper.expired();
        if (gone || idle) it = map.erase(it);
        else ++it;
    }
}

template <class Map>
void keepOnly(Map& map, std::uint64_t calls) {
    for (auto it = map.begin(); it != map.end();) it = it->second.lastUse < calls ? map.erase(it) : std::next(it);
}

template <class Map>
std::size_t bytesOf(const Map& map) {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : map) bytes += entry.surf.bytes();
    return bytes;
}

}  // namespace

namespace {

template <class Map>
std::size_t keptBytesOf(const Map& map) {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : map)
        if (!entry.keeper.expired()) bytes += entry.surf.bytes();
    return bytes;
}

template <class Map>
void releaseIn(Map& map, const DisplayObject* keeper) {
    for (auto it = map.begin(); it != map.end();) {
        auto& entry = it->second;
        if (entry.keeper.lock().get() != keeper) {
            ++it;
        } else if (entry.aheadOnly) {
            it = map.erase(it);
        } else {
            entry.keeper.reset();
            ++it;
        }
    }
}

}  // namespace

std::size_t RenderCache::keptBytes() const {
    return keptBytesOf(artShapes) + keptBytesOf(ownShapes) + keptBytesOf(texts) + keptBytesOf(groups);
}

void RenderCache::release(const DisplayObject* keeper) {
    // Texts stay: they are small and what a panel's first frames lay out at most cost.
    releaseIn(artShapes, keeper);
    releaseIn(ownShapes, keeper);
    releaseIn(groups, keeper);
}

void RenderCache::releaseGroups(const DisplayObject* keeper) { releaseIn(groups, keeper); }

void RenderCache::clear() {
    artShapes.clear();
    ownShapes.clear();
    texts.clear();
    groups.clear();
}

std::size_t RenderCache::evict(std::uint64_t calls) {
    dropStale(artShapes, calls);
    dropStale(ownShapes, calls);
    dropStale(texts, calls);
    dropStale(groups, calls);
    auto total = [&] { return bytesOf(artShapes) + bytesOf(ownShapes) + bytesOf(texts) + bytesOf(groups); };
    std::size_t bytes = total();
    if (bytes > Budget) {
        // Over budget: keep only what this call used.
        keepOnly(artShapes, calls);
        keepOnly(ownShapes, calls);
        keepOnly(texts, calls);
        keepOnly(groups, calls);
        bytes = total();
    }
    return bytes;
}

}  // namespace pv::render
