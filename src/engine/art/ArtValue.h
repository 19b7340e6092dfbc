// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The JSON tree of a parsed art document: read-only values whose arrays, members and strings
// all lie in the document's arena. Objects keep their members sorted by key, so they are
// walked in the same order as a std::map and looked up by a binary search. Internal to the
// art loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/art/JsonArena.h"

namespace pv {

struct ArtMember;

class ArtValue {
public:
    // Integer is a negative whole number and Unsigned one that is not, as nlohmann reads them.
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    ArtValue() = default;  // null
    static ArtValue boolean(bool b) {
        ArtValue v(Kind::Boolean, 0);
        v.bool_ = b;
        return v;
    }
    static ArtValue integer(std::int64_t i) {
        ArtValue v(Kind::Integer, 0);
        v.int_ = i;
        return v;
    }
    static ArtValue unsignedInteger(std::uint64_t u) {
        ArtValue v(Kind::Unsigned, 0);
        v.unsigned_ = u;
        return v;
    }
    static ArtValue floating(double d) {
        ArtValue v(Kind::Float, 0);
        v.float_ = d;
        return v;
    }
    // The characters, array items and members are not copied: they must live as long as the value.
    static ArtValue string(std::string_view s) {
        ArtValue v(Kind::String, s.size());
        v.chars_ = s.data();
        return v;
    }
    static ArtValue array(const ArtValue* items, std::size_t count) {
        ArtValue v(Kind::Array, count);
        v.items_ = items;
        return v;
    }
    // members must be sorted by key (sortMembers) and hold no key twice.
    static ArtValue object(const ArtMember* members, std::size_t count) {
        ArtValue v(Kind::Object, count);
        v.members_ = members;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBoolean() const { return isBoolean() && bool_; }
    // Any number as a double.
    double asNumber() const;
    std::string_view asString() const { return isString() ? std::string_view(chars_, size_) : std::string_view(); }
    // Items of an array, members of an object; 0 for other values.
    std::size_t size() const { return isArray() || isObject() ? size_ : 0; }
    bool empty() const { return size() == 0; }
    std::span<const ArtValue> items() const;
    std::span<const ArtMember> members() const;
    const ArtValue& operator[](std::size_t i) const { return items()[i]; }
    // An array's items, for range-for.
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }
    // The member under key; nullptr when there is none or this is no object.
    const ArtValue* find(std::string_view key) const;

    // The same value as nlohmann JSON, for messages and tests.
    nlohmann::json toJson() const;
    // The value as JSON text, exactly as nlohmann writes it ("2.0", "[1,2]").
    std::string dump() const;

private:
    ArtValue(Kind kind, std::size_t size) : kind_(kind), size_(size) {}

    Kind kind_ = Kind::Null;
    std::size_t size_ = 0;
    union {
        bool bool_;
        std::int64_t int_;
        std::uint64_t unsigned_ = 0;
        double float_;
        const char* chars_;
        const ArtValue* items_;
        const ArtMember* members_;
    };
};

struct ArtMember {
    std::string_view key;
    ArtValue value;
};

// Whether two keys are equal. Lengths and first letters are compared before the bytes: most
// keys of one object differ there already.
inline bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

// Sorts members by key as a std::map orders its keys.
void sortMembers(ArtMember* members, std::size_t count);
// Index of the first member, in the given order, whose key an earlier member already has;
// count when every key is different.
std::size_t firstKeyGivenTwice(const ArtMember* members, std::size_t count);

// A parsed document: its root value and the memory that holds the whole tree. Moving it keeps
// every value where it is.
class ArtDocument {
public:
    const ArtValue& root() const { return root_; }
    ArtValue& root() { return root_; }
    JsonArena& arena() { return arena_; }
    // A copy of s in the arena.
    std::string_view keep(std::string_view s);

private:
    JsonArena arena_;
    ArtValue root_;
};

}  // namespace pv
