// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BitmapData::draw, declared by the display floor and defined here by the renderer: it draws
// the object straight into the bitmap's pixels.
#include <cairo.h>

#include "engine/Runtime.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Stage.h"
#include "engine/render/BitmapRenderer.h"
#include "engine/render/Renderer.h"

namespace pv {

Renderer& bitmapRenderer() {
    // One renderer for all bitmap drawing, so repeated drawings of a growing shape (the
    // coverage measure) only paint what was appended.
    static Renderer renderer;
    return renderer;
}

int drawingQualityFor(const DisplayObject& source) {
    if (const Stage* s = source.stage()) return s->quality();
    if (Runtime* rt = Runtime::currentOrNull()) return rt->stage().quality();
    return 2;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) {
    if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return;
    cairo_surface_t* target = cairo_image_surface_create_for_data(pixels_.data(), CAIRO_FORMAT_ARGB32, width_,
                                                                  height_, stride());
    if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS)
        bitmapRenderer().draw(source, target, matrix, drawingQualityFor(source));
    cairo_surface_destroy(target);
    markChanged();
}

}  // namespace pv
