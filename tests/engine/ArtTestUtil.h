// Helpers shared by the art loader tests: a scratch directory and small PNG files.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace pv::arttest {

// A fresh directory under the system temp dir, removed when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("posy-art-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& rel) const { return (path_ / rel).string(); }

private:
    std::filesystem::path path_;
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
