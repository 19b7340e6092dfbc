// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reading an art document with simdjson, many times faster than nlohmann, into the values
// nlohmann would read. Internal to the art loader.
#pragma once

#include <cstddef>
#include <string>

#include "engine/art/ArtValue.h"

namespace pv {

// A key given twice in one object: what to say and the symbol it is in ("" = none).
struct KeyTwice {
    std::string what;
    std::string symbol;
};

// Describes key k read twice in an object `depth` containers deep (the top object is 1).
// topKey is the top object's key the object lies under, symbolKey the key below that.
KeyTwice describeKeyTwice(const std::string& k, std::size_t depth, const std::string& topKey,
                          const std::string& symbolKey);

// Builds the tree of text in doc: integers stay integers (unsigned when not negative) and other
// numbers doubles, as with nlohmann. Stops at the first key given twice (in the order of the
// text) and reports it in twice. False, doc's root untouched, when simdjson rejects the text:
// the caller reads it again with nlohmann, whose messages name the line, column and reason.
bool readArtJsonFast(const std::string& text, ArtDocument& doc, KeyTwice& twice);

}  // namespace pv
