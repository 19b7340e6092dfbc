// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/Xml.h"

namespace pv {

namespace {

std::string trimmed(const char* text) {
    std::string_view s(text);
    const char* ws = " \t\r\n";
    auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(ws);
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

XmlParseResult parseXml(std::string_view text) {
    XmlParseResult result;
    auto doc = std::make_unique<pugi::xml_document>();
    // pugixml never expands declared entities nor loads anything external.
    pugi::xml_parse_result parsed =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        result.offset = parsed.offset;
        result.error = "XML error at offset " + std::to_string(parsed.offset) + ": " + parsed.description();
        return result;
    }
    if (!doc->document_element()) {
        result.offset = static_cast<std::ptrdiff_t>(text.size());
        result.error = "XML error at offset " + std::to_string(text.size()) + ": no root element";
        return result;
    }
    // Ownership moves only here, so ok() stays false on both error returns.
    result.document = std::move(doc);
    return result;
}

std::vector<pugi::xml_node> childElements(pugi::xml_node parent, const char* name) {
    std::vector<pugi::xml_node> out;
    // A null node converts to false and ends the loop; a null parent gives an empty list.
    for (pugi::xml_node n = parent.child(name); n; n = n.next_sibling(name)) out.push_back(n);
    return out;
}

std::string childText(pugi::xml_node node, const char* name) {
    // A missing child is a null node whose value is "", so trimmed() still gets valid text.
    return trimmed(node.child(name).child_value());
}

}  // namespace pv
