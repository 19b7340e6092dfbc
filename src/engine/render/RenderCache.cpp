// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/RenderCache.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace pv::render {

namespace {

template <class Entry>
bool isIdle(const Entry& e, std::uint64_t calls) {
    return e.lastUse + RenderCache::IdleCalls < calls && e.keeper.expired();
}

template <class Map>
void dropStale(Map& map, std::uint64_t calls) {
    for (auto it = map.begin(); it != map.end();) {
        bool gone = false;
        if constexpr (std::is_same_v<typename Map::key_type, ObjectKey>) gone = it->second.weak.expired();
        if (gone || isIdle(it->second, calls)) it = map.erase(it);
        else ++it;
    }
}

// What a drawing shows, without where: an art drawing's art key (its cache key ends in
// "|placement"), a text's words (its key begins with "placement|").
std::string_view shownBy(const std::string& key, bool text) {
    const std::size_t bar = text ? key.find('|') : key.rfind('|');
    if (bar == std::string::npos) return key;
    return text ? std::string_view(key).substr(bar + 1) : std::string_view(key).substr(0, bar);
}

// An idle drawing shared by key, as a candidate to stay.
struct IdleShared {
    std::uint64_t lastUse;
    std::size_t bytes;
    bool text;
    const std::string* key;
};

// Keeps the idle art drawings and texts used last within `allowance` bytes, and drops the
// rest. Only the last placement of what each shows can stay, and none of something shown now
// at another place: the places a moving panel passed through are not where it will be seen.
void keepIdleShared(std::unordered_map<std::string, ShapeEntry>& art, std::unordered_map<std::string, SurfaceEntry>& texts,
                    std::uint64_t calls, std::size_t allowance) {
    std::vector<IdleShared> idle;
    std::unordered_set<std::string_view> taken[2];
    auto survey = [&](const auto& map, bool text) {
        for (const auto& [key, entry] : map) {
            if (isIdle(entry, calls)) idle.push_back({entry.lastUse, entry.surf.bytes(), text, &key});
            else taken[text].insert(shownBy(key, text));
        }
    };
    survey(art, false);
    survey(texts, true);
    if (idle.empty()) return;
    std::sort(idle.begin(), idle.end(), [](const IdleShared& a, const IdleShared& b) { return a.lastUse > b.lastUse; });
    std::size_t kept = 0;
    std::vector<std::string> drop[2];
    for (const IdleShared& d : idle) {
        if (kept + d.bytes <= allowance && taken[d.text].insert(shownBy(*d.key, d.text)).second) kept += d.bytes;
        else drop[d.text].push_back(*d.key);
    }
    for (const std::string& key : drop[0]) art.erase(key);
    for (const std::string& key : drop[1]) texts.erase(key);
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

std::size_t RenderCache::evict(std::uint64_t calls, std::size_t idleAllowance) {
    // Looked over every few calls: what each drawing shows is compared across all of them.
    if (calls % IdleSurveyCalls == 0) keepIdleShared(artShapes, texts, calls, idleAllowance);
    dropStale(ownShapes, calls);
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
