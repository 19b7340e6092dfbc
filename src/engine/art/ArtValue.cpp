// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtValue.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace pv {

// Whole numbers beyond 2^53 may be rounded, as a double cannot hold them all.
double ArtValue::asNumber() const {
    switch (kind_) {
    case Kind::Integer: return static_cast<double>(int_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Float: return float_;
    default: return 0;
    }
}

std::span<const ArtValue> ArtValue::items() const {
    if (!isArray() || size_ == 0) return {};
    return {items_, size_};
}

std::span<const ArtMember> ArtValue::members() const {
    if (!isObject() || size_ == 0) return {};
    return {members_, size_};
}

const ArtValue* ArtValue::find(std::string_view key) const {
    std::span<const ArtMember> m = members();
    // Most art objects have a handful of keys: a walk through them beats a search by halves.
    constexpr std::size_t FewKeys = 12;
    if (m.size() <= FewKeys) {
        for (const ArtMember& member : m)
            if (sameKey(member.key, key)) return &member.value;
        return nullptr;
    }
    auto it = std::lower_bound(m.begin(), m.end(), key, [](const ArtMember& a, std::string_view k) { return a.key < k; });
    return it != m.end() && it->key == key ? &it->value : nullptr;
}

nlohmann::json ArtValue::toJson() const {
    switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return bool_;
    case Kind::Integer: return int_;
    case Kind::Unsigned: return unsigned_;
    case Kind::Float: return float_;
    case Kind::String: return std::string(asString());
    case Kind::Array: {
        nlohmann::json a = nlohmann::json::array();
        for (const ArtValue& i : items()) a.push_back(i.toJson());
        return a;
    }
    case Kind::Object: {
        nlohmann::json o = nlohmann::json::object();
        for (const ArtMember& m : members()) o[std::string(m.key)] = m.value.toJson();
        return o;
    }
    }
    return nullptr;
}

// Invalid UTF-8 is written as U+FFFD; the default handler would throw instead.
std::string ArtValue::dump() const { return toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void sortMembers(ArtMember* members, std::size_t count) {
    std::sort(members, members + count, [](const ArtMember& a, const ArtMember& b) { return a.key < b.key; });
}

std::size_t firstKeyGivenTwice(const ArtMember* members, std::size_t count) {
    // Art objects have a handful of keys; only a big one ("symbols") is worth sorting.
    constexpr std::size_t FewKeys = 16;
    if (count <= FewKeys) {
        for (std::size_t j = 1; j < count; ++j)
            for (std::size_t i = 0; i < j; ++i)
                if (members[i].key == members[j].key) return j;
        return count;
    }
    std::vector<std::pair<std::string_view, std::size_t>> keys(count);
    for (std::size_t i = 0; i < count; ++i) keys[i] = {members[i].key, i};
    std::sort(keys.begin(), keys.end());
    std::size_t first = count;
    // Within a run of equal keys the second is the first one given twice.
    for (std::size_t i = 1; i < count; ++i)
        if (keys[i].first == keys[i - 1].first) first = std::min(first, keys[i].second);
    return first;
}

// The copy has no terminating zero, so it must be used by its length.
std::string_view ArtDocument::keep(std::string_view s) {
    if (s.empty()) return {};
    char* copy = arena_.allocateArray<char>(s.size());
    std::memcpy(copy, s.data(), s.size());
    return {copy, s.size()};
}

}  // namespace pv
