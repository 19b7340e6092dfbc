// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The precise (nlohmann) art reader alone, also on text the fast reader would take, and the
// document reader on what it builds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/ArtDocumentReader.h"
#include "engine/art/ArtImages.h"
#include "engine/art/ArtJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        pv::ArtDocument doc = pv::parseArtJsonPrecisely("art.json", text);
        pv::ArtImageCache images;
        pv::ArtDocumentReader reader("art.json", "/nonexistent-posyvale-fuzz", images);
        std::vector<pv::SymbolDef> symbols;
        reader.read(doc.root(), symbols);
    } catch (const pv::ArtFault&) {
    }
    return 0;
}
