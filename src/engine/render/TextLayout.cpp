// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Surface.h"

namespace pv {

namespace {

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Sizes beyond any screen would overflow Pango's fixed-point units.
double clampedFontSize(double size) { return std::isfinite(size) ? std::clamp(size, 1.0, 2000.0) : 20.0; }

LayoutPtr makeLayout(cairo_t* cr, const TextStyle& style, int quality) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    // Unhinted metrics keep the layout the same at every scale, so cached and fresh
    // drawings at different scales agree.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, quality <= 1 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), opts);
    cairo_font_options_destroy(opts);
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, DefaultFontFamily);
    pango_font_description_set_absolute_size(font, clampedFontSize(style.fontSize) * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    double width = std::isfinite(style.width) ? std::clamp(style.width, 1.0, 100000.0) : 100.0;
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), style.align == TextAlign::Center ? PANGO_ALIGN_CENTER
                                             : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                                : PANGO_ALIGN_LEFT);
    // Invalid UTF-8 would make Pango complain and draw nothing useful: replace it.
    gchar* valid = g_utf8_make_valid(style.text.c_str(), static_cast<gssize>(style.text.size()));
    pango_layout_set_text(layout.get(), valid, -1);
    g_free(valid);
    return layout;
}

}  // namespace

void drawTextBox(cairo_t* cr, const TextStyle& style, double x, double y, int quality) {
    if (style.text.empty()) return;
    cairo_save(cr);
    LayoutPtr layout = makeLayout(cr, style, quality);
    cairo_move_to(cr, x, y);
    setSourceColor(cr, style.color, style.alpha);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

Rect textExtents(const TextStyle& style) {
    Rect box = Rect::of(0, 0, std::max(0.0, style.width), std::max(0.0, style.height));
    if (style.text.empty()) return box;
    static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    Context cr(scratch);
    LayoutPtr layout = makeLayout(cr, style, 2);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    auto toRect = [](const PangoRectangle& r) {
        return Rect::of(double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.width) / PANGO_SCALE,
                        double(r.height) / PANGO_SCALE);
    };
    Rect out = box;
    if (ink.width > 0 && ink.height > 0) out = out.united(toRect(ink));
    if (logical.width > 0 && logical.height > 0) out = out.united(toRect(logical));
    return out;
}

}  // namespace pv
