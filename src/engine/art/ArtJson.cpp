#include "engine/art/ArtJson.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/ArtColor.h"
#include "engine/art/ArtJsonFast.h"

namespace pv {

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            std::size_t cost = (a[i - 1] == b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + cost});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string ArtPlace::describe() const {
    std::string s = file;
    if (symbol.empty()) return s;
    s += ": symbol " + inQuotes(symbol);
    if (layerIndex > 0) s += ", layer " + (layerName.empty() ? std::to_string(layerIndex) : inQuotes(layerName));
    if (frame > 0)
        s += ", frame " + std::to_string(frame);
    else if (keyframeIndex > 0)
        s += ", keyframe " + std::to_string(keyframeIndex);
    return s;
}

void artFail(const ArtPlace& place, const std::string& key, const std::string& what) {
    std::string msg = place.describe() + ": ";
    if (!key.empty()) msg += "key " + inQuotes(key) + ": ";
    throw ArtFault(msg + what);
}

std::string inQuotes(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string jsonKindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unsupported value";
    }
}

std::string shownValue(const Json& v) {
    constexpr std::size_t MAX_SHOWN = 40;
    bool shortValue = v.is_primitive() && (!v.is_string() || v.get_ref<const std::string&>().size() <= MAX_SHOWN);
    if (v.is_array() && v.size() <= 4)
        shortValue = std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    if (shortValue) return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " value" : " values");
    return jsonKindName(v);
}

double jsonNumber(const Json& v, const ArtPlace& place, const std::string& key) {
    if (!v.is_number()) artFail(place, key, "expected a number, got " + jsonKindName(v));
    double d = v.get<double>();
    if (!std::isfinite(d)) artFail(place, key, "number out of range");
    return d;
}

int jsonInteger(const Json& v, const ArtPlace& place, const std::string& key) {
    if (!v.is_number()) artFail(place, key, "expected a whole number, got " + jsonKindName(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) artFail(place, key, "expected a whole number, got " + v.dump());
    if (std::fabs(d) > MAX_INTEGER)
        artFail(place, key, v.dump() + " is out of range (at most " + std::to_string(MAX_INTEGER) + ")");
    return static_cast<int>(d);
}

Paint jsonColor(const Json& v, const ArtPlace& place, const std::string& key) {
    if (!v.is_string()) artFail(place, key, "expected a colour string, got " + jsonKindName(v));
    Paint p;
    if (!parseArtColor(v.get_ref<const std::string&>(), p))
        artFail(place, key, "bad colour " + inQuotes(v.get_ref<const std::string&>()));
    return p;
}

ArtFields::ArtFields(const Json& v, const ArtPlace& place, std::string ownKey, std::string prefix)
    : v_(v), place_(place), prefix_(std::move(prefix)) {
    if (!v.is_object()) artFail(place, ownKey, "expected an object, got " + jsonKindName(v));
}

void ArtFields::allowOnly(std::initializer_list<std::string_view> allowed) const {
    for (auto it = v_.begin(); it != v_.end(); ++it) {
        const std::string& k = it.key();
        if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
        std::string msg = "unknown key " + inQuotes(prefix_ + k);
        std::string_view best;
        std::size_t bestDistance = 3;
        for (std::string_view a : allowed) {
            std::size_t d = editDistance(k, a);
            if (d < bestDistance) bestDistance = d, best = a;
        }
        if (!best.empty()) msg += " (did you mean " + inQuotes(prefix_ + std::string(best)) + "?)";
        artFail(place_, "", msg);
    }
}

const Json* ArtFields::find(const char* key) const {
    auto it = v_.find(key);
    return it == v_.end() ? nullptr : &*it;
}

const Json& ArtFields::require(const char* key) const {
    const Json* j = find(key);
    if (j) return *j;
    // A required key read before the others are checked ("type", "frame") may be misspelt.
    std::string_view wanted(key);
    if (wanted.size() >= 4) {
        for (auto it = v_.begin(); it != v_.end(); ++it)
            if (editDistance(it.key(), wanted) <= 2)
                artFail(place_, "", "unknown key " + inQuotes(prefix_ + it.key()) + " (did you mean " +
                                        inQuotes(keyName(key)) + "?)");
    }
    artFail(place_, "", "missing key " + inQuotes(keyName(key)));
}

double ArtFields::number(const char* key, double def) const {
    const Json* j = find(key);
    return j ? jsonNumber(*j, place_, keyName(key)) : def;
}

double ArtFields::number(const char* key) const { return jsonNumber(require(key), place_, keyName(key)); }

int ArtFields::integer(const char* key, int def) const {
    const Json* j = find(key);
    return j ? jsonInteger(*j, place_, keyName(key)) : def;
}

int ArtFields::integer(const char* key) const { return jsonInteger(require(key), place_, keyName(key)); }

bool ArtFields::boolean(const char* key, bool def) const {
    const Json* j = find(key);
    if (!j) return def;
    if (!j->is_boolean()) fail(key, "expected true or false, got " + jsonKindName(*j));
    return j->get<bool>();
}

std::string ArtFields::string(const char* key, const std::string& def) const {
    const Json* j = find(key);
    if (!j) return def;
    if (!j->is_string()) fail(key, "expected a string, got " + jsonKindName(*j));
    return j->get<std::string>();
}

std::string ArtFields::string(const char* key) const {
    require(key);
    return string(key, "");
}

Paint ArtFields::color(const char* key, Paint def) const {
    const Json* j = find(key);
    return j ? jsonColor(*j, place_, keyName(key)) : def;
}

const Json* ArtFields::array(const char* key) const {
    const Json* j = find(key);
    if (j && !j->is_array()) fail(key, "expected an array, got " + jsonKindName(*j));
    return j;
}

const Json* ArtFields::object(const char* key) const {
    const Json* j = find(key);
    if (j && !j->is_object()) fail(key, "expected an object, got " + jsonKindName(*j));
    return j;
}

void ArtFields::fail(const char* key, const std::string& what) const { artFail(place_, keyName(key), what); }

}  // namespace pv

namespace pv {
namespace {

// Builds the document like nlohmann's own DOM parser, and also notices keys given twice.
class ArtDomBuilder {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit ArtDomBuilder(Json& root) : root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(Json::number_integer_t v) { return put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
    bool number_float(Json::number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        open(Json::object());
        return true;
    }
    bool key(string_t& k) {
        auto& members = stack_.back()->get_ref<Json::object_t&>();
        auto [it, fresh] = members.emplace(k, nullptr);
        if (!fresh && duplicate_.empty()) describeDuplicate(k);
        element_ = &it->second;
        if (keys_.size() <= 2) keys_.back() = std::move(k);  // only these name a fault's place
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        open(Json::array());
        return true;
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        errorOffset_ = position;
        errorWhat_ = ex.what();
        return false;
    }

    const std::string& duplicate() const { return duplicate_; }
    const std::string& duplicateSymbol() const { return duplicateSymbol_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& errorWhat() const { return errorWhat_; }

private:
    template <class V>
    Json* place(V&& v) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<V>(v));
            return &parent.back();
        }
        *element_ = Json(std::forward<V>(v));
        return element_;
    }
    template <class V>
    bool put(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    void open(Json v) {
        Json* j = place(std::move(v));
        stack_.push_back(j);
        keys_.emplace_back();
    }
    bool close() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    // keys_[i] is the last key read in the i-th open container: the top object's keys are
    // at 0, a symbol id under "symbols" at 1.
    void describeDuplicate(const std::string& k) {
        KeyTwice twice = describeKeyTwice(k, keys_.size(), keys_[0], keys_.size() >= 2 ? keys_[1] : std::string());
        duplicate_ = std::move(twice.what);
        duplicateSymbol_ = std::move(twice.symbol);
    }

    Json& root_;
    std::vector<Json*> stack_;
    std::vector<std::string> keys_;
    Json* element_ = nullptr;
    std::string duplicate_, duplicateSymbol_;
    std::size_t errorOffset_ = 0;
    std::string errorWhat_;
};

}  // namespace

std::pair<int, int> lineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, static_cast<int>(offset - lineStart) + 1};
}

namespace {

[[noreturn]] void failKeyTwice(const std::string& file, std::string symbol, const std::string& what) {
    ArtPlace place;
    place.file = file;
    place.symbol = std::move(symbol);
    artFail(place, "", what);
}

}  // namespace

Json parseArtJson(const std::string& file, const std::string& text) {
    Json root;
    KeyTwice twice;
    if (readArtJsonFast(text, root, twice)) {
        if (!twice.what.empty()) failKeyTwice(file, std::move(twice.symbol), twice.what);
        return root;
    }
    // Rejected text is read again by nlohmann for its precise fault message.
    ArtDomBuilder builder(root);
    bool ok = Json::sax_parse(text, &builder, Json::input_format_t::json, true, false);
    if (!ok) {
        // nlohmann gives the count of bytes read, the offending one included.
        std::size_t offset = builder.errorOffset() > 0 ? builder.errorOffset() - 1 : 0;
        auto [line, column] = lineAndColumn(text, offset);
        // Keep nlohmann's reason, not its own prefix ("[json.exception...] parse error at ...: ").
        std::string reason = builder.errorWhat();
        std::size_t start = reason.find("parse error");
        std::size_t colon = start == std::string::npos ? start : reason.find(": ", start);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw ArtFault(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " + reason);
    }
    if (!builder.duplicate().empty()) failKeyTwice(file, builder.duplicateSymbol(), builder.duplicate());
    return root;
}

}  // namespace pv
