// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reads one art document (already parsed JSON) into symbols, checking everything that can be
// checked within the document. Internal to the art loader.
#pragma once

#include <string>
#include <vector>

#include "engine/art/ArtImages.h"
#include "engine/art/ArtJson.h"
#include "engine/art/ArtModel.h"

namespace pv {

inline constexpr const char* ArtFormat = "posyvale-art/1";

class ArtDocumentReader {
public:
    // file: the name used in messages; baseDir: where image paths start.
    ArtDocumentReader(std::string file, std::string baseDir, ArtImageCache& images)
        : file_(std::move(file)), baseDir_(std::move(baseDir)), images_(images) {}

    // Appends the document's symbols to `symbols` in the order of their ids. On a fault, the symbols
    // read before it are there (so that a symbol defined twice across files is still noticed
    // first, as the files are merged in order).
    void read(const ArtValue& doc, std::vector<SymbolDef>& symbols);

private:
    SymbolDef symbol(const std::string& id, const ArtValue& v);
    LayerDef layer(const ArtValue& v, ArtPlace place);
    KeyframeDef keyframe(const ArtValue& v, ArtPlace& place);
    InstanceDef instance(const ArtValue& v, const ArtPlace& place);
    Filter filter(const ArtValue& v, const ArtPlace& place);
    void checkKeyframeOrder(std::vector<KeyframeDef>& keyframes, ArtPlace place);
    void readLabels(const ArtFields& f, SymbolDef& s, const ArtPlace& place);
    void readStops(const ArtFields& f, SymbolDef& s);

    std::string file_;
    std::string baseDir_;
    ArtImageCache& images_;
};

}  // namespace pv
