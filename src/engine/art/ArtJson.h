// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reading art JSON with precise fault messages: where a fault is (file, symbol, layer,
// frame, key) and typed access to the keys of an object. Internal to the art loader.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/art/ArtValue.h"
#include "engine/base/MessageText.h"
#include "engine/display/Graphics.h"

namespace pv {

// The place of a fault, formatted as
//   hub.json: symbol "Hub", layer "strip", frame 3
// A layer without a name is shown by its position (from 1); a keyframe whose frame is not
// known yet by its position ("keyframe 2").
struct ArtPlace {
    std::string file;
    std::string symbol;        // "" = the document itself
    std::string layerName;
    int layerIndex = 0;        // from 1; 0 = no layer
    int frame = 0;             // 0 = no frame
    int keyframeIndex = 0;     // from 1; used while frame is 0

    std::string describe() const;
};

// The one fault that stops a load.
class ArtFault : public std::exception {
public:
    explicit ArtFault(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// "<place>: key "<key>": <what>", or "<place>: <what>" when key is empty.
[[noreturn]] void artFail(const ArtPlace& place, const std::string& key, const std::string& what);
// Edit distance, for "did you mean" hints on misspelt names and keys.
std::size_t editDistance(std::string_view a, std::string_view b);
// A string in double quotes with JSON escapes, safe to show in a message; past 80 bytes cut,
// with its length ("QQQ..." (5000 bytes)).
std::string inQuotes(std::string_view s);
// " (did you mean "<prefix><name>"?)" for the first of the names closest to `wrong` within two
// edits, or "" when none is that close.
template <class Names>
std::string didYouMean(std::string_view wrong, const Names& names, std::string_view prefix = "") {
    std::string_view best;
    std::size_t bestDistance = 3;
    for (std::string_view n : names) {
        // Names whose lengths differ by that much are that many edits apart at least: a long
        // name from the art costs no time against short ones.
        std::size_t apart = wrong.size() > n.size() ? wrong.size() - n.size() : n.size() - wrong.size();
        if (apart >= bestDistance) continue;
        std::size_t d = editDistance(wrong, n);
        if (d < bestDistance) bestDistance = d, best = n;
    }
    if (best.empty()) return "";
    return " (did you mean " + inQuotes(std::string(prefix).append(best)) + "?)";
}
// "a number", "a string", ... for messages.
std::string jsonKindName(const ArtValue& v);
// A value as shown in a message: short values as JSON ("[1]", "2.5"), others by their kind
// ("an array of 12 values"), so a message stays one short line whatever the file holds.
std::string shownValue(const ArtValue& v);

// A key as messages name it: the prefix of a nested object ("stroke.") and the key. The full
// name is made only when a message needs it, not on every value read.
struct ArtKey {
    ArtKey(const char* k) : key(k) {}
    ArtKey(std::string_view p, std::string_view k) : prefix(p), key(k) {}
    std::string name() const { return std::string(prefix).append(key); }

    std::string_view prefix;
    std::string_view key;
};

// The keys of one JSON object. `prefix` names nested objects in messages ("stroke.").
class ArtFields {
public:
    // Fails with `what` ("expected an object, got ...") under `ownKey` when v is no object.
    ArtFields(const ArtValue& v, const ArtPlace& place, std::string ownKey, std::string prefix = "");

    // Every key must be one of these; the first other key is a fault (with a suggestion).
    void allowOnly(std::initializer_list<std::string_view> allowed) const;

    const ArtValue* find(std::string_view key) const;
    const ArtValue& require(std::string_view key) const;
    double number(std::string_view key, double def) const;
    double number(std::string_view key) const;
    // An integral number of at most MaxInteger in size.
    int integer(std::string_view key, int def) const;
    int integer(std::string_view key) const;
    bool boolean(std::string_view key, bool def) const;
    std::string string(std::string_view key, const std::string& def) const;
    std::string string(std::string_view key) const;
    // A colour key; def when absent.
    Paint color(std::string_view key, Paint def) const;
    const ArtValue* array(std::string_view key) const;  // nullptr when absent
    const ArtValue* object(std::string_view key) const;  // nullptr when absent

    [[noreturn]] void fail(std::string_view key, const std::string& what) const;
    std::string keyName(std::string_view key) const { return at(key).name(); }
    ArtKey at(std::string_view key) const { return {prefix_, key}; }
    const ArtPlace& place() const { return place_; }
    const std::string& prefix() const { return prefix_; }
    const ArtValue& json() const { return v_; }

private:
    const ArtValue& v_;
    const ArtPlace& place_;
    std::string prefix_;
};

// Frame numbers, spans and the like stay far from int overflow.
constexpr int MaxInteger = 1000000;
// Every number of the art (positions, sizes, radii, scales) is at most this in size: far
// past anything the stage shows, and far from the sizes that make drawing spin or fail.
constexpr double MaxNumber = MaxInteger;
// Scales and text sizes multiply what is drawn: a glyph or a figure blown up past these is
// more than a picture can hold.
constexpr double MaxScale = 1000;
constexpr double MaxTextSize = 1000;

// An integral JSON number of at most MaxInteger in size; fails under key otherwise.
int jsonInteger(const ArtValue& v, const ArtPlace& place, ArtKey key);
// A JSON number of at most MaxNumber in size; fails under key otherwise.
double jsonNumber(const ArtValue& v, const ArtPlace& place, ArtKey key);
Paint jsonColor(const ArtValue& v, const ArtPlace& place, ArtKey key);

}  // namespace pv

namespace pv {

// Parses one art document. Malformed JSON fails as "<file>:<line>:<column>: malformed JSON:
// <reason>"; a key given twice in one object (which JSON readers silently collapse, losing
// one of the two) fails too, naming the symbol it is in.
ArtDocument parseArtJson(const std::string& file, const std::string& text);
// The same with nlohmann's reader alone (slower, with the precise messages): what
// parseArtJson falls back on for text that the fast reader rejects.
ArtDocument parseArtJsonPrecisely(const std::string& file, const std::string& text);

}  // namespace pv
