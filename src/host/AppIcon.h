// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app's icon, drawn from the art's symbol "AppIcon" (256 x 256 units from its top left
// corner) by the game's own renderer: the window's icon, and the PNG icons installed in the
// desktop's icon theme (tools/IconExport.cpp).
#pragma once

#include <memory>

#include "engine/display/BitmapData.h"

namespace pv {

class Runtime;

constexpr const char* AppIconSymbol = "AppIcon";
constexpr double AppIconUnits = 256;

// The icon at size x size pixels; nullptr when the art has no "AppIcon".
std::shared_ptr<BitmapData> drawAppIcon(Runtime& rt, int size);

}  // namespace pv
