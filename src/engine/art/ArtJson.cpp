// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtJson.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/art/ArtColor.h"
#include "engine/art/ArtJsonFast.h"

namespace pv {

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the table. Swapped neighbours cost two: "widht" and "width" are 2 apart.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            std::size_t up = row[j];
            std::size_t cost = (a[i - 1] == b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + cost});
            diag = up;
        }
    }
    return row[b.size()];
}

// Layer, frame and keyframe count from 1, with 0 meaning not set. A layer's name is preferred to
// its number, and a frame to a keyframe index: symbol "hero", layer 2 without a name and frame 5
// give: symbol "hero", layer 2, frame 5, after the file. Without a symbol only the file is given.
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

// Always throws; callers such as ArtFields::require count on it not returning. An empty key leaves
// out the key part, for messages that name the key themselves.
void artFail(const ArtPlace& place, const std::string& key, const std::string& what) {
    std::string msg = place.describe() + ": ";
    if (!key.empty()) msg += "key " + inQuotes(key) + ": ";
    throw ArtFault(msg + what);
}

std::string inQuotes(std::string_view s) {
    // A name from the art, however long, is shown cut to a readable length.
    constexpr std::size_t MaxShown = 80;
    std::size_t cut = std::min(s.size(), MaxShown);
    while (cut > 0 && cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    std::string shown = nlohmann::json(std::string(s.substr(0, cut))).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (cut == s.size()) return shown;
    shown.insert(shown.size() - 1, "...");
    return shown + " (" + std::to_string(s.size()) + " bytes)";
}

std::string jsonKindName(const ArtValue& v) {
    switch (v.kind()) {
    case ArtValue::Kind::Null: return "null";
    case ArtValue::Kind::Object: return "an object";
    case ArtValue::Kind::Array: return "an array";
    case ArtValue::Kind::String: return "a string";
    case ArtValue::Kind::Boolean: return "true or false";
    case ArtValue::Kind::Integer:
    case ArtValue::Kind::Unsigned:
    case ArtValue::Kind::Float: return "a number";
    }
    return "an unsupported value";
}

std::string shownValue(const ArtValue& v) {
    constexpr std::size_t MaxShown = 40;
    bool shortValue = !v.isArray() && !v.isObject() && (!v.isString() || v.asString().size() <= MaxShown);
    if (v.isArray() && v.size() <= 4)
        shortValue = std::all_of(v.items().begin(), v.items().end(), [](const ArtValue& e) { return e.isNumber(); });
    if (shortValue) return v.dump();
    if (v.isArray()) return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " value" : " values");
    return jsonKindName(v);
}

double jsonNumber(const ArtValue& v, const ArtPlace& place, ArtKey key) {
    if (!v.isNumber()) artFail(place, key.name(), "expected a number, got " + jsonKindName(v));
    double d = v.asNumber();
    if (!std::isfinite(d)) artFail(place, key.name(), "number out of range");
    if (std::fabs(d) > MaxNumber)
        artFail(place, key.name(), v.dump() + " is out of range (at most " + std::to_string(MaxInteger) + " in size)");
    return d;
}

int jsonInteger(const ArtValue& v, const ArtPlace& place, ArtKey key) {
    if (!v.isNumber()) artFail(place, key.name(), "expected a whole number, got " + jsonKindName(v));
    double d = v.asNumber();
    if (!std::isfinite(d) || std::floor(d) != d) artFail(place, key.name(), "expected a whole number, got " + v.dump());
    if (std::fabs(d) > MaxInteger)
        artFail(place, key.name(), v.dump() + " is out of range (at most " + std::to_string(MaxInteger) + ")");
    return static_cast<int>(d);
}

Paint jsonColor(const ArtValue& v, const ArtPlace& place, ArtKey key) {
    if (!v.isString()) artFail(place, key.name(), "expected a colour string, got " + jsonKindName(v));
    Paint p;
    std::string text(v.asString());
    if (!parseArtColor(text, p)) artFail(place, key.name(), "bad colour " + inQuotes(text));
    return p;
}

// ownKey names the object itself in the message when v is no object; prefix is put before the
// names of the keys inside it.
ArtFields::ArtFields(const ArtValue& v, const ArtPlace& place, std::string ownKey, std::string prefix)
    : v_(v), place_(place), prefix_(std::move(prefix)) {
    if (!v.isObject()) artFail(place, ownKey, "expected an object, got " + jsonKindName(v));
}

// Stops at the first unknown key. The message names that key itself, so artFail gets an empty one.
void ArtFields::allowOnly(std::initializer_list<std::string_view> allowed) const {
    for (const ArtMember& m : v_.members()) {
        std::string_view k = m.key;
        if (std::any_of(allowed.begin(), allowed.end(), [k](std::string_view a) { return sameKey(a, k); })) continue;
        artFail(place_, "", "unknown key " + inQuotes(prefix_ + std::string(k)) + didYouMean(k, allowed, prefix_));
    }
}

const ArtValue* ArtFields::find(std::string_view key) const { return v_.find(key); }

const ArtValue& ArtFields::require(std::string_view key) const {
    const ArtValue* j = find(key);
    if (j) return *j;
    // A required key read before the others are checked ("type", "frame") may be misspelt.
    std::string_view wanted(key);
    // Short keys get no such guess: within two edits every two-letter key would match "cx". For
    // "type" a given "tpye" is 2 away and is suggested.
    if (wanted.size() >= 4) {
        for (const ArtMember& m : v_.members())
            if (editDistance(m.key, wanted) <= 2)
                artFail(place_, "", "unknown key " + inQuotes(prefix_ + std::string(m.key)) + " (did you mean " +
                                        inQuotes(keyName(key)) + "?)");
    }
    artFail(place_, "", "missing key " + inQuotes(keyName(key)));
}

// The default is returned as it is, without the range check.
double ArtFields::number(std::string_view key, double def) const {
    const ArtValue* j = find(key);
    return j ? jsonNumber(*j, place_, at(key)) : def;
}

double ArtFields::number(std::string_view key) const { return jsonNumber(require(key), place_, at(key)); }

int ArtFields::integer(std::string_view key, int def) const {
    const ArtValue* j = find(key);
    return j ? jsonInteger(*j, place_, at(key)) : def;
}

int ArtFields::integer(std::string_view key) const { return jsonInteger(require(key), place_, at(key)); }

bool ArtFields::boolean(std::string_view key, bool def) const {
    const ArtValue* j = find(key);
    if (!j) return def;
    if (!j->isBoolean()) fail(key, "expected true or false, got " + jsonKindName(*j));
    return j->asBoolean();
}

std::string ArtFields::string(std::string_view key, const std::string& def) const {
    const ArtValue* j = find(key);
    if (!j) return def;
    if (!j->isString()) fail(key, "expected a string, got " + jsonKindName(*j));
    return std::string(j->asString());
}

// require deals with absence, the other overload with the wrong type, so the empty default is
// never returned.
std::string ArtFields::string(std::string_view key) const {
    require(key);
    return string(key, "");
}

Paint ArtFields::color(std::string_view key, Paint def) const {
    const ArtValue* j = find(key);
    return j ? jsonColor(*j, place_, at(key)) : def;
}

// Null means the key is absent; a value of another kind throws. Callers decide whether absence is
// a fault.
const ArtValue* ArtFields::array(std::string_view key) const {
    const ArtValue* j = find(key);
    if (j && !j->isArray()) fail(key, "expected an array, got " + jsonKindName(*j));
    return j;
}

const ArtValue* ArtFields::object(std::string_view key) const {
    const ArtValue* j = find(key);
    if (j && !j->isObject()) fail(key, "expected an object, got " + jsonKindName(*j));
    return j;
}

void ArtFields::fail(std::string_view key, const std::string& what) const { artFail(place_, keyName(key), what); }

}  // namespace pv

namespace pv {
namespace {

// Builds the document from nlohmann's reading of the text, and notices keys given twice.
class ArtSaxBuilder {
public:
    using json = nlohmann::json;

    // The values built refer to storage of doc, which must therefore outlive them and the builder.
    explicit ArtSaxBuilder(ArtDocument& doc) : doc_(doc) {}

    // Each event returns true to let the parser go on; only parse_error returns false.
    bool null() { return put(ArtValue()); }
    bool boolean(bool v) { return put(ArtValue::boolean(v)); }
    bool number_integer(json::number_integer_t v) { return put(ArtValue::integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(ArtValue::unsignedInteger(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return put(ArtValue::floating(v)); }
    // The string belongs to the parser, so the value is built on what doc_.keep returns and not on
    // v.
    bool string(std::string& v) { return put(ArtValue::string(doc_.keep(v))); }
    bool binary(json::binary_t&) { return put(ArtValue()); }  // never met in JSON text
    bool start_object(std::size_t) {
        frames_.emplace_back().object = true;
        return true;
    }
    bool key(std::string& k) {
        Frame& f = frames_.back();
        std::string_view kept = doc_.keep(k);
        // insert reports false for a key already in this object. Only the first repeat is recorded
        // and reading goes on, so a syntax fault further down is still found and takes precedence.
        if (!f.keys.insert(kept).second && twice_.what.empty()) {
            // The keys of the two outermost frames tell where the repeat lies: inside {"symbols":
            // {"hero": {...}}} they are "symbols" and "hero". f.key is updated only after this, so
            // a repeat in one of those two frames sees the key before it.
            std::string topKey(frames_[0].key), symbolKey(frames_.size() >= 2 ? frames_[1].key : std::string_view());
            twice_ = describeKeyTwice(k, frames_.size(), topKey, symbolKey);
        }
        f.key = kept;
        return true;
    }
    // The frame is moved out and popped before put, so that the finished object lands in its
    // parent or becomes the root. The members move to the arena and go through sortMembers before
    // the object is made.
    bool end_object() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        ArtMember* members = doc_.arena().allocateArray<ArtMember>(f.members.size());
        std::copy(f.members.begin(), f.members.end(), members);
        sortMembers(members, f.members.size());
        return put(ArtValue::object(members, f.members.size()));
    }
    bool start_array(std::size_t) {
        frames_.emplace_back();
        return true;
    }
    bool end_array() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        // Unlike members, items keep the order of the text.
        ArtValue* items = doc_.arena().allocateArray<ArtValue>(f.items.size());
        std::copy(f.items.begin(), f.items.end(), items);
        return put(ArtValue::array(items, f.items.size()));
    }
    // Keeps the position and the reason for parseArtJsonPrecisely, which makes the message from
    // them.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        errorOffset_ = position;
        errorWhat_ = ex.what();
        return false;
    }

    const KeyTwice& twice() const { return twice_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& errorWhat() const { return errorWhat_; }

private:
    // An open object or array.
    struct Frame {
        // Decides which list is filled: members for an object, items for an array.
        bool object = false;
        std::vector<ArtMember> members;
        std::vector<ArtValue> items;
        std::unordered_set<std::string_view> keys;
        std::string_view key;  // the last key read, under which the next value goes
    };

    // Stores a finished value in the innermost open frame. With no frame open it is the root,
    // which also covers a document that is a single number or string.
    bool put(ArtValue v) {
        if (frames_.empty())
            doc_.root() = v;
        else if (frames_.back().object)
            frames_.back().members.push_back({frames_.back().key, v});
        else
            frames_.back().items.push_back(v);
        return true;
    }

    ArtDocument& doc_;
    std::vector<Frame> frames_;
    KeyTwice twice_;
    std::size_t errorOffset_ = 0;
    std::string errorWhat_;
};

}  // namespace

namespace {

// Only file and symbol are filled in, so an empty symbol makes the message name the file alone.
[[noreturn]] void failKeyTwice(const std::string& file, std::string symbol, const std::string& what) {
    ArtPlace place;
    place.file = file;
    place.symbol = std::move(symbol);
    artFail(place, "", what);
}

}  // namespace

ArtDocument parseArtJson(const std::string& file, const std::string& text) {
    ArtDocument doc;
    KeyTwice twice;
    if (readArtJsonFast(text, doc, twice)) {
        // Acceptance by the fast reader covers only the syntax; a repeated key is reported
        // separately through twice.
        if (!twice.what.empty()) failKeyTwice(file, std::move(twice.symbol), twice.what);
        return doc;
    }
    // Rejected text is read again by nlohmann for its precise fault message.
    return parseArtJsonPrecisely(file, text);
}

// Starts with a fresh document, so nothing of a rejected fast reading is carried over.
ArtDocument parseArtJsonPrecisely(const std::string& file, const std::string& text) {
    ArtDocument doc;
    ArtSaxBuilder builder(doc);
    // The last two arguments make text after the document a fault and do not allow comments.
    bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    if (!ok) {
        // nlohmann gives the count of bytes read, the offending one included.
        std::size_t offset = builder.errorOffset() > 0 ? builder.errorOffset() - 1 : 0;
        auto [line, column] = lineAndColumn(text, offset);
        // Keep nlohmann's reason, not its own prefix ("[json.exception...] parse error at ...: ",
        // or only "[json.exception...] " for a number out of range).
        std::string reason = builder.errorWhat();
        std::size_t start = reason.find("parse error");
        std::size_t colon = start == std::string::npos ? start : reason.find(": ", start);
        // Searching backwards from the first space finds the end of the leading bracket and not a
        // later "] " within the reason.
        std::size_t bracket = reason.rfind("] ", reason.find(' '));
        if (colon != std::string::npos)
            reason = reason.substr(colon + 2);
        else if (reason.starts_with("[json.exception.") && bracket != std::string::npos)
            reason = reason.substr(bracket + 2);
        throw ArtFault(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " + reason);
    }
    if (!builder.twice().what.empty()) failKeyTwice(file, builder.twice().symbol, builder.twice().what);
    return doc;
}

}  // namespace pv
