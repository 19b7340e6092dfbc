// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A small layer over pugixml for downloaded documents: parse text into a document or an
// error with its byte offset, and read the text of child elements.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace pv {

struct XmlParseResult {
    std::unique_ptr<pugi::xml_document> document;  // set on success
    std::string error;                             // otherwise: "XML error at offset N: ..."
    std::ptrdiff_t offset = -1;                    // byte offset of the error

    bool ok() const { return document != nullptr; }
};

// Parses a whole UTF-8 document. Only the predefined entities and character references are
// expanded; nothing is fetched. Empty text or a document without a root element is an error.
XmlParseResult parseXml(std::string_view text);

// The child elements of `parent` with that name, in document order.
std::vector<pugi::xml_node> childElements(pugi::xml_node parent, const char* name);
// The text of the first child element `name` of `node`, with surrounding white space
// removed; empty when there is no such child.
std::string childText(pugi::xml_node node, const char* name);

}  // namespace pv
