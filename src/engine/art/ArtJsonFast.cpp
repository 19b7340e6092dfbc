#include "engine/art/ArtJsonFast.h"

#include <simdjson.h>

#include <cstdint>
#include <string_view>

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
    // Fills out from e, which lies inside `depth` open containers. False at a key given twice.
    bool build(simdjson::dom::element e, Json& out, std::size_t depth) {
        switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: return buildObject(e.get_object().value_unsafe(), out, depth + 1);
        case simdjson::dom::element_type::ARRAY: return buildArray(e.get_array().value_unsafe(), out, depth + 1);
        case simdjson::dom::element_type::INT64: {
            std::int64_t v = e.get_int64().value_unsafe();
            // nlohmann reads an integer without a sign as unsigned.
            if (v >= 0)
                out = static_cast<std::uint64_t>(v);
            else
                out = v;
            return true;
        }
        case simdjson::dom::element_type::UINT64: out = e.get_uint64().value_unsafe(); return true;
        case simdjson::dom::element_type::DOUBLE: out = e.get_double().value_unsafe(); return true;
        case simdjson::dom::element_type::STRING: out = Json::string_t(e.get_string().value_unsafe()); return true;
        case simdjson::dom::element_type::BOOL: out = e.get_bool().value_unsafe(); return true;
        case simdjson::dom::element_type::NULL_VALUE: out = nullptr; return true;
        }
        return true;
    }

    const KeyTwice& twice() const { return twice_; }

private:
    // depth counts this object (the top object is 1).
    bool buildObject(simdjson::dom::object obj, Json& out, std::size_t depth) {
        out = Json(Json::value_t::object);  // not Json::object(), which goes through an initializer list
        auto& members = out.get_ref<Json::object_t&>();
        if (depth <= KEPT_KEYS) keys_[depth - 1].clear();
        for (simdjson::dom::key_value_pair field : obj) {
            auto [it, fresh] = members.try_emplace(Json::string_t(field.key));
            if (!fresh) {
                twice_ = describeKeyTwice(it->first, depth, keys_[0], keys_[1]);
                return false;
            }
            if (depth <= KEPT_KEYS) keys_[depth - 1] = it->first;
            if (!build(field.value, it->second, depth)) return false;
        }
        return true;
    }

    bool buildArray(simdjson::dom::array arr, Json& out, std::size_t depth) {
        out = Json(Json::value_t::array);
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(arr.size());
        if (depth <= KEPT_KEYS) keys_[depth - 1].clear();
        for (simdjson::dom::element e : arr) {
            items.emplace_back();
            if (!build(e, items.back(), depth)) return false;
        }
        return true;
    }

    // The last key read in the top object and in the container under it: only these name
    // the place of a key given twice.
    static constexpr std::size_t KEPT_KEYS = 2;
    std::string keys_[KEPT_KEYS];
    KeyTwice twice_;
};

}  // namespace

bool readArtJsonFast(const std::string& text, Json& root, KeyTwice& twice) {
    // One parser per thread keeps its buffers from one document to the next.
    thread_local simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    simdjson::dom::element doc;
    if (parser.parse(padded).get(doc) != simdjson::SUCCESS) return false;
    FastTreeBuilder builder;
    Json tree;
    builder.build(doc, tree, 0);
    twice = builder.twice();
    root = std::move(tree);
    return true;
}

}  // namespace pv
