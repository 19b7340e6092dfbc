// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/PngExport.h"

#include "engine/display/BitmapData.h"
#include "engine/render/Surface.h"

namespace pv {

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool writePng(const std::string& path, cairo_surface_t* surface, std::string* error) {
    if (!isImageSurface(surface)) return fail(error, "cannot write " + path + ": not an image surface");
    if (cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0)
        return fail(error, "cannot write " + path + ": empty image");
    // Finishes pending drawing so that the file gets the final pixels.
    cairo_surface_flush(surface);
    cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        return fail(error, "cannot write " + path + ": " + cairo_status_to_string(st));
    return true;
}

bool writePng(const std::string& path, const BitmapData& bitmap, std::string* error) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return fail(error, "cannot write " + path + ": empty bitmap");
    // The surface borrows the bitmap's memory, so it is destroyed before returning, whether or not
    // writing succeeded.
    cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(bitmap.data()),
                                                             bitmap.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                             bitmap.width(), bitmap.height(), bitmap.stride());
    bool ok = writePng(path, s, error);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace pv
