#include "engine/art/ArtImages.h"

#include <cstring>
#include <filesystem>

#include <cairo.h>

namespace pv {

std::shared_ptr<BitmapData> decodePngFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = NO_SUCH_FILE;
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_format_t format = cairo_image_surface_get_format(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || w <= 0 || h <= 0) {
        error = "unsupported pixel format";
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    const unsigned char* src = cairo_image_surface_get_data(s);
    int srcStride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = bmp->data() + static_cast<std::size_t>(y) * bmp->stride();
        std::memcpy(dst, src + static_cast<std::size_t>(y) * srcStride, static_cast<std::size_t>(w) * 4);
        if (format == CAIRO_FORMAT_RGB24) {
            // RGB24 leaves the alpha byte undefined; the picture is opaque.
            for (int x = 0; x < w; ++x) {
                std::uint32_t px;
                std::memcpy(&px, dst + x * 4, 4);
                px |= 0xFF000000u;
                std::memcpy(dst + x * 4, &px, 4);
            }
        }
    }
    cairo_surface_destroy(s);
    return bmp;
}

std::shared_ptr<const BitmapData> ArtImageCache::load(const std::string& path, const std::string& shownName,
                                                       std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    std::string reason;
    std::shared_ptr<const BitmapData> img = decodePngFile(path, reason);
    if (!img) {
        error = (reason == NO_SUCH_FILE ? "missing image " : "cannot decode image ") + shownName;
        if (reason != NO_SUCH_FILE) error += ": " + reason;
        return nullptr;
    }
    images_.emplace(path, img);
    return img;
}

}  // namespace pv
