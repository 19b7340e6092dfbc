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
#include "engine/display/TextField.h"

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

// The style of a text command of a drawing.
inline TextStyle textStyleOf(const GraphicsCommand& c) {
    return {c.text, c.fontSize, c.paint.color, c.paint.alpha, c.align, c.bold, c.w, c.h};
}
// The style of a text field (its own alpha is applied as the object's).
inline TextStyle textStyleOf(const TextField& t) {
    return {t.text(), t.fontSize(), t.color(), 1, t.align(), t.bold(), t.boxWidth(), t.boxHeight()};
}

inline constexpr const char* DefaultFontFamily = "DejaVu Sans";

// How a text fits its box: the size it is drawn at (its own, or smaller when its words do not
// fit the box at that size) and whether it fits at all at a legible size. A text that fits
// at its own size is drawn top-aligned as it always was; a shrunk one is centred in the box.
struct TextFit {
    double fontSize = 20;
    bool fits = true;
    double offsetY = 0;  // added to the box's top
};

// The smallest size a text is shrunk to, as a share of its own size, and in pixels.
inline constexpr double MinTextShrink = 0.6;
inline constexpr double MinLegibleTextSize = 11;

// Wraps at word boundaries within the box width and, when the words still do not fit the box
// (too many lines, or a word wider than the box), shrinks the size step by step down to the
// legible floor. Results are remembered per text, style and box.
TextFit fitText(const TextStyle& style);

// Draws the text with the box's top-left corner at (x, y) in cr's user space.
// quality 1 draws without antialiasing.
void drawTextBox(cairo_t* cr, const TextStyle& style, double x, double y, int quality);

// The ink and layout extents of the text together with its box, in the box's space.
Rect textExtents(const TextStyle& style);
// Where the text's words are painted, in the box's space (narrower than the box when the
// words do not fill it); an invalid Rect for a text with nothing to paint.
Rect textInk(const TextStyle& style);

}  // namespace pv
