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
    std::uint64_t uses;
    std::size_t bytes;
    bool text;
    const std::string* key;
};

// Keeps the idle art drawings and texts used last within `allowance` bytes, and drops the
// rest. Of what each shows, only the placement it was shown at longest can stay (where it
// rested, not where it passed by or was pressed), and nothing of what shows now at another
// place: the places a moving panel passed through are not where it will be seen.
void keepIdleShared(std::unordered_map<std::string, ShapeEntry>& art, std::unordered_map<std::string, SurfaceEntry>& texts,
                    std::uint64_t calls, std::size_t allowance) {
    std::vector<IdleShared> idle;
    std::unordered_set<std::string_view> taken[2];
    auto survey = [&](const auto& map, bool text) {
        for (const auto& [key, entry] : map) {
            if (isIdle(entry, calls)) idle.push_back({entry.lastUse, entry.uses, entry.surf.bytes(), text, &key});
            else taken[text].insert(shownBy(key, text));
        }
    };
    survey(art, false);
    survey(texts, true);
    if (idle.empty()) return;
    // Each thing shown once: its longest shown placement, as recent as its last use.
    struct Best {
        std::size_t at;
        std::uint64_t lastUse;
    };
    std::unordered_map<std::string_view, Best> best[2];
    for (std::size_t i = 0; i < idle.size(); ++i) {
        const IdleShared& d = idle[i];
        auto [it, fresh] = best[d.text].try_emplace(shownBy(*d.key, d.text), Best{i, d.lastUse});
        if (fresh) continue;
        const IdleShared& b = idle[it->second.at];
        if (d.uses > b.uses || (d.uses == b.uses && d.lastUse > b.lastUse)) it->second.at = i;
        it->second.lastUse = std::max(it->second.lastUse, d.lastUse);
    }
    std::vector<Best> order;
    for (const auto& kinds : best)
        for (const auto& [shown, b] : kinds)
            if (!taken[idle[b.at].text].count(shown)) order.push_back(b);
    std::sort(order.begin(), order.end(), [](const Best& a, const Best& b) { return a.lastUse > b.lastUse; });
    std::vector<bool> keep(idle.size(), false);
    std::size_t kept = 0;
    for (const Best& b : order) {
        if (kept + idle[b.at].bytes > allowance) continue;
        kept += idle[b.at].bytes;
        keep[b.at] = true;
    }
    std::vector<std::string> drop[2];
    for (std::size_t i = 0; i < idle.size(); ++i)
        if (!keep[i]) drop[idle[i].text].push_back(*idle[i].key);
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
