// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Helpers shared by the art loader tests: a scratch directory, small files and documents.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace pv::arttest {

// A scratch directory (removed when the object goes) with paths of files in it.
class ScratchDir : public test::TempDir {
public:
    std::string file(const std::string& rel) const { return (path() / rel).string(); }
};

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A w x h PNG filled with one colour (components 0..1).
inline void writePng(const std::string& path, int w, int h, double r, double g, double b, double a) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// A minimal document holding the given symbols object body ("\"A\": {...}").
inline std::string artDoc(const std::string& symbols) {
    return R"({"format": "posyvale-art/1", "symbols": {)" + symbols + "}}";
}

}  // namespace pv::arttest
