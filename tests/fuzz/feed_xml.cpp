// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The promotion feeds: XML with repeated "game" elements, read as the promotion service does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pv::XmlParseResult parsed = pv::parseXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    for (pugi::xml_node game : pv::childElements(parsed.document->document_element(), "game"))
        for (const char* key : {"image", "link", "landscape"}) (void)pv::childText(game, key);
    return 0;
}
