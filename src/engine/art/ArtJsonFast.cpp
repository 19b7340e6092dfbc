// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtJsonFast.h"

#include <simdjson.h>

#include <cstdint>
#include <new>
#include <string_view>

#include "engine/art/ArtJson.h"

namespace pv {

KeyTwice describeKeyTwice(const std::string& k, std::size_t depth, const std::string& topKey,
                          const std::string& symbolKey) {
    KeyTwice twice;
    bool inSymbols = depth >= 2 && topKey == "symbols";
    if (inSymbols && depth == 2) {
        twice.symbol = k;
        twice.what = "defined twice in this file";
    } else {
        if (inSymbols) twice.symbol = symbolKey;
        twice.what = "key " + inQuotes(k) + " given twice in one object";
    }
    return twice;
}

namespace {

class FastTreeBuilder {
public:
    explicit FastTreeBuilder(ArtDocument& doc) : doc_(doc) {}

    // Fills out from e, which lies inside `depth` open containers. False at a key given twice.
    bool build(simdjson::dom::element e, ArtValue& out, std::size_t depth) {
        switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: return buildObject(e.get_object().value_unsafe(), out, depth + 1);
        case simdjson::dom::element_type::ARRAY: return buildArray(e.get_array().value_unsafe(), out, depth + 1);
        case simdjson::dom::element_type::INT64: {
            std::int64_t v = e.get_int64().value_unsafe();
            // nlohmann reads an integer without a sign as unsigned.
            out = v >= 0 ? ArtValue::unsignedInteger(static_cast<std::uint64_t>(v)) : ArtValue::integer(v);
            return true;
        }
        case simdjson::dom::element_type::UINT64: out = ArtValue::unsignedInteger(e.get_uint64().value_unsafe()); return true;
        case simdjson::dom::element_type::DOUBLE: out = ArtValue::floating(e.get_double().value_unsafe()); return true;
        case simdjson::dom::element_type::STRING: out = ArtValue::string(doc_.keep(e.get_string().value_unsafe())); return true;
        case simdjson::dom::element_type::BOOL: out = ArtValue::boolean(e.get_bool().value_unsafe()); return true;
        case simdjson::dom::element_type::NULL_VALUE: out = ArtValue(); return true;
        }
        return true;
    }

    const KeyTwice& twice() const { return twice_; }

private:
    // depth counts this object (the top object is 1).
    bool buildObject(simdjson::dom::object obj, ArtValue& out, std::size_t depth) {
        std::size_t count = countOf(obj);
        ArtMember* members = doc_.arena().allocateArray<ArtMember>(count);
        if (depth <= KeptKeys) keys_[depth - 1].clear();
        std::size_t n = 0;
        for (simdjson::dom::key_value_pair field : obj) new (&members[n++]) ArtMember{doc_.keep(field.key), ArtValue()};
        // The keys are all known before any value is read, so a key given twice is found
        // before anything that follows it in the text, as a reader in text order finds it.
        std::size_t twice = firstKeyGivenTwice(members, count);
        std::size_t i = 0;
        for (simdjson::dom::key_value_pair field : obj) {
            if (i == twice) {
                twice_ = describeKeyTwice(std::string(members[i].key), depth, keys_[0], keys_[1]);
                return false;
            }
            if (depth <= KeptKeys) keys_[depth - 1] = members[i].key;
            if (!build(field.value, members[i].value, depth)) return false;
            ++i;
        }
        sortMembers(members, count);
        out = ArtValue::object(members, count);
        return true;
    }

    bool buildArray(simdjson::dom::array arr, ArtValue& out, std::size_t depth) {
        std::size_t count = countOf(arr);
        ArtValue* items = doc_.arena().allocateArray<ArtValue>(count);
        if (depth <= KeptKeys) keys_[depth - 1].clear();
        std::size_t i = 0;
        for (simdjson::dom::element e : arr) {
            new (&items[i]) ArtValue();
            if (!build(e, items[i], depth)) return false;
            ++i;
        }
        out = ArtValue::array(items, count);
        return true;
    }

    // simdjson stores counts up to 0xFFFFFF and above that only says "more".
    template <class Container>
    static std::size_t countOf(Container c) {
        std::size_t n = c.size();
        if (n < 0xFFFFFF) return n;
        n = 0;
        for ([[maybe_unused]] auto item : c) ++n;
        return n;
    }

    // The last key read in the top object and in the container under it: only these name
    // the place of a key given twice.
    static constexpr std::size_t KeptKeys = 2;
    ArtDocument& doc_;
    std::string keys_[KeptKeys];
    KeyTwice twice_;
};

}  // namespace

bool readArtJsonFast(const std::string& text, ArtDocument& doc, KeyTwice& twice) {
    // One parser per thread keeps its buffers from one document to the next.
    thread_local simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) return false;
    FastTreeBuilder builder(doc);
    ArtValue tree;
    builder.build(root, tree, 0);
    twice = builder.twice();
    doc.root() = tree;
    return true;
}

}  // namespace pv
