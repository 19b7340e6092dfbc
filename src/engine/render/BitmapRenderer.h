// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The renderer behind BitmapData::draw.
#pragma once

namespace pv {

class DisplayObject;
class Renderer;

// Shared by every BitmapData::draw call (its caches serve repeated drawings).
Renderer& bitmapRenderer();
// The drawing quality that applies to an object: its stage's, else the current runtime's.
int drawingQualityFor(const DisplayObject& source);

}  // namespace pv
