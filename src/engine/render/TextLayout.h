// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Text boxes laid out with Pango: "DejaVu Sans" at a pixel size, wrapped within the box
// width, top-aligned, aligned left / centre / right.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "engine/base/geom.h"
#include "engine/display/Graphics.h"

namespace pv {

struct TextStyle {
    std::string text;
    double fontSize = 20;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    double width = 100;   // layout box
    double height = 30;
};

inline constexpr const char* DefaultFontFamily = "DejaVu Sans";

// Draws the text with the box's top-left corner at (x, y) in cr's user space.
// quality 1 draws without antialiasing.
void drawTextBox(cairo_t* cr, const TextStyle& style, double x, double y, int quality);

// The ink and layout extents of the text together with its box, in the box's space.
Rect textExtents(const TextStyle& style);

}  // namespace pv
