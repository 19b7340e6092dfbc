// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The art loader on one document: the fast reader, the precise one it falls back on, the
// document reader and the library checks. Faults are messages, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/art/ArtLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pv::ArtLibrary library;
    // A folder that is not there: image paths in the document lead nowhere.
    pv::loadArtText("/nonexistent-posyvale-fuzz/art.json", text, library, {"MainClass", "LevelSelect"});
    return 0;
}
