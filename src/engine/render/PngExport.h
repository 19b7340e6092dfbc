// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PNG files of rendered surfaces and bitmaps.
#pragma once

#include <cairo.h>

#include <string>

namespace pv {

class BitmapData;

// Writes an ARGB32/RGB24 image surface as PNG. false (and `error`, when given, says why) if
// the surface is unusable or the file cannot be written.
bool writePng(const std::string& path, cairo_surface_t* surface, std::string* error = nullptr);
bool writePng(const std::string& path, const BitmapData& bitmap, std::string* error = nullptr);

}  // namespace pv
