// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Surface.h"

namespace pv {

namespace {

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Sizes beyond any screen would overflow Pango's fixed-point units.
double clampedFontSize(double size) { return std::isfinite(size) ? std::clamp(size, 1.0, 2000.0) : 20.0; }

LayoutPtr makeLayoutAt(cairo_t* cr, const TextStyle& style, double fontSize, int quality) {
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
    pango_font_description_set_absolute_size(font, clampedFontSize(fontSize) * PANGO_SCALE);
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

cairo_t* scratchContext() {
    static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(scratch);
    return cr;
}

// Whether a laid-out text lies within the box: not taller, not wider, and every line begins
// where a word may begin (Pango breaks inside a word only when the word alone is too wide).
bool layoutFits(PangoLayout* layout, const TextStyle& style) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double slack = 0.5;  // rounding of Pango units
    if (double(logical.height) / PANGO_SCALE > style.height + slack) return false;
    if (double(logical.width) / PANGO_SCALE > style.width + slack) return false;
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        if (line->start_index == 0) continue;
        glong offset = g_utf8_pointer_to_offset(text, text + line->start_index);
        if (offset < attrCount && !attrs[offset].is_line_break) return false;
    }
    return true;
}

struct FitKey {
    std::string text;
    double size, width, height;
    bool bold;
    bool operator==(const FitKey&) const = default;
};
struct FitKeyHash {
    std::size_t operator()(const FitKey& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        for (double d : {k.size, k.width, k.height}) h = h * 31 + std::hash<double>()(d);
        return h * 2 + k.bold;
    }
};

TextFit computeFit(const TextStyle& style) {
    TextFit fit;
    fit.fontSize = clampedFontSize(style.fontSize);
    if (style.text.empty()) return fit;
    cairo_t* cr = scratchContext();
    LayoutPtr layout = makeLayoutAt(cr, style, fit.fontSize, 2);
    if (layoutFits(layout.get(), style)) return fit;
    const double floor = std::max(MinLegibleTextSize, fit.fontSize * MinTextShrink);
    double size = fit.fontSize;
    bool fits = false;
    while (size > floor) {
        size = std::max(floor, size * 0.94);
        layout = makeLayoutAt(cr, style, size, 2);
        if ((fits = layoutFits(layout.get(), style))) break;
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    fit.fontSize = size;
    fit.fits = fits;
    fit.offsetY = std::max(0.0, (style.height - double(logical.height) / PANGO_SCALE) / 2);
    return fit;
}

LayoutPtr makeLayout(cairo_t* cr, const TextStyle& style, int quality) {
    return makeLayoutAt(cr, style, fitText(style).fontSize, quality);
}

}  // namespace

TextFit fitText(const TextStyle& style) {
    // The art's texts are few and fixed; code-set texts (counters) add a handful more.
    static std::unordered_map<FitKey, TextFit, FitKeyHash> fits;
    if (fits.size() > 4096) fits.clear();
    FitKey key{style.text, style.fontSize, style.width, style.height, style.bold};
    auto it = fits.find(key);
    if (it == fits.end()) it = fits.emplace(std::move(key), computeFit(style)).first;
    return it->second;
}

void drawTextBox(cairo_t* cr, const TextStyle& style, double x, double y, int quality) {
    if (style.text.empty()) return;
    cairo_save(cr);
    LayoutPtr layout = makeLayout(cr, style, quality);
    cairo_move_to(cr, x, y + fitText(style).offsetY);
    setSourceColor(cr, style.color, style.alpha);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

Rect textExtents(const TextStyle& style) {
    Rect box = Rect::of(0, 0, std::max(0.0, style.width), std::max(0.0, style.height));
    if (style.text.empty()) return box;
    LayoutPtr layout = makeLayout(scratchContext(), style, 2);
    const double dy = fitText(style).offsetY;
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    auto toRect = [dy](const PangoRectangle& r) {
        return Rect::of(double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE + dy, double(r.width) / PANGO_SCALE,
                        double(r.height) / PANGO_SCALE);
    };
    Rect out = box;
    if (ink.width > 0 && ink.height > 0) out = out.united(toRect(ink));
    if (logical.width > 0 && logical.height > 0) out = out.united(toRect(logical));
    return out;
}

Rect textInk(const TextStyle& style) {
    if (style.text.empty()) return {};
    // Asked for at every frame a prompt shows (where its speaker stands): remembered as the fits are.
    static std::unordered_map<FitKey, Rect, FitKeyHash> inks[3];  // by alignment
    auto& known = inks[static_cast<int>(style.align) % 3];
    if (known.size() > 4096) known.clear();
    FitKey key{style.text, style.fontSize, style.width, style.height, style.bold};
    if (auto it = known.find(key); it != known.end()) return it->second;
    LayoutPtr layout = makeLayout(scratchContext(), style, 2);
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    Rect out;
    if (ink.width > 0 && ink.height > 0)
        out = Rect::of(double(ink.x) / PANGO_SCALE, double(ink.y) / PANGO_SCALE + fitText(style).offsetY,
                       double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE);
    known.emplace(std::move(key), out);
    return out;
}

}  // namespace pv
