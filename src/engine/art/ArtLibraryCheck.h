// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Checks that need the whole library: every instance names a defined symbol, every class is
// known, and no symbol contains itself. Internal to the art loader.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/art/ArtModel.h"

namespace pv {

// Throws ArtFault on the first fault (symbols in id order).
void checkArtLibrary(const std::map<std::string, SymbolDef>& symbols, const std::vector<std::string>& knownClasses);

}  // namespace pv
