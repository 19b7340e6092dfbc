// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Colours of the art format: "#rgb", "#rrggbb" or "#rrggbbaa" (hex digits in either case).
#pragma once

#include <string>

#include "engine/display/Graphics.h"

namespace pv {

// Sets out.color (0xRRGGBB) and out.alpha (1 unless the colour gives an alpha byte).
// Returns false, leaving out unchanged, for anything else.
bool parseArtColor(const std::string& text, Paint& out);

}  // namespace pv
