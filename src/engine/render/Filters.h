// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Pixel filters on premultiplied ARGB32 surfaces: box blur and glow.
#pragma once

#include <cairo.h>

#include "engine/display/DisplayObject.h"

namespace pv {

// Pixels a filter may spread beyond the drawing (per side) at the given pixel scale.
int filterMarginX(const Filter& f, double scale);
int filterMarginY(const Filter& f, double scale);

// Box blur: each pass averages a window of about blurX × blurY pixels; quality passes
// (quality 1 = one box blur). The surface keeps its size; leave a margin for the spread.
void boxBlur(cairo_surface_t* surface, double blurX, double blurY, int passes);

// Applies one filter in place (blur, or glow drawn beneath the drawing).
void applyFilter(cairo_surface_t* surface, const Filter& f, double scale);

}  // namespace pv
