// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Loads and validates art library files (docs/art-format.md). Every fault is reported as
// one message naming the file, symbol, layer, frame and key; nothing is loaded then.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/ArtModel.h"

namespace pv {

// An art file is tens of kilobytes; one past this is refused unread.
constexpr std::uintmax_t MaxArtFileBytes = 64 << 20;

struct ArtLoadResult {
    bool ok = false;
    std::string error;  // e.g. "hub.json: symbol \"Hub\", layer \"buttons\", frame 3: key \"fill\": bad colour \"#12\""
};

// Loads every *.json file of a directory (sorted by name) into one library.
// knownClasses: class names that may appear in "class" (others are an error);
// an empty list accepts any class name.
ArtLoadResult loadArtDirectory(const std::string& dir, ArtLibrary& out,
                               const std::vector<std::string>& knownClasses = {});
// Loads the given files (each with its own path for messages) into one library.
ArtLoadResult loadArtFiles(const std::vector<std::string>& paths, ArtLibrary& out,
                           const std::vector<std::string>& knownClasses = {});
// Parses documents given as (file name, JSON text) pairs into one library (tests).
ArtLoadResult loadArtDocuments(const std::vector<std::pair<std::string, std::string>>& docs,
                               ArtLibrary& out, const std::vector<std::string>& knownClasses = {});
// One document from text; fileName is used in messages.
ArtLoadResult loadArtText(const std::string& fileName, const std::string& jsonText, ArtLibrary& out,
                          const std::vector<std::string>& knownClasses = {});

}  // namespace pv
