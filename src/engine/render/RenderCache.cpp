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
