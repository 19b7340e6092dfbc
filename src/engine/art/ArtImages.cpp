// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtImages.h"

#include <cstring>
#include <optional>
#include <string_view>

#include <cairo.h>

#include "engine/base/BoundedFile.h"
#include "engine/base/PngHeader.h"

namespace pv {

namespace {

// A read position over bytes owned elsewhere, which must outlive the decoding. at never passes
// bytes.size().
struct PngReader {
    std::string_view bytes;
    std::size_t at = 0;
};

// Cairo wants exactly length bytes, so a shorter remainder is an error and not a partial read. The
// subtraction cannot wrap, as at stays within the size.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::shared_ptr<BitmapData> decodePngFile(const std::string& path, std::string& error) {
    BoundedRead file = readBoundedFile(path, MaxImageFileBytes);
    if (file.fault == BoundedRead::Fault::Missing) {
        error = NoSuchFile;
        return nullptr;
    }
    if (!file.ok) {
        error = ReadFault + file.error;
        return nullptr;
    }
    // The size first, so that a picture too large to hold is refused before it is decoded.
    std::optional<PictureSize> size = pngHeaderSize(file.bytes);
    if (!size) {
        error = "not a PNG file";
        return nullptr;
    }
    if (size->width < 1 || size->height < 1 || size->width > MaxImageSide || size->height > MaxImageSide) {
        error = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels (at most " +
                std::to_string(MaxImageSide) + " x " + std::to_string(MaxImageSide) + ")";
        return nullptr;
    }
    PngReader reader{file.bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    cairo_status_t status = cairo_surface_status(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        // Cairo reports every fault of the PNG decoder as running out of memory; with the
        // size checked above, that is a damaged file.
        error = status == CAIRO_STATUS_NO_MEMORY || status == CAIRO_STATUS_READ_ERROR
                    ? "damaged PNG data (it does not decode)"
                    : cairo_status_to_string(status);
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
        if (reason == NoSuchFile)
            error = "missing image " + shownName;
        else if (reason.rfind(ReadFault, 0) == 0)
            error = "cannot read image " + shownName + ": " + reason.substr(std::string_view(ReadFault).size());
        else
            error = "cannot decode image " + shownName + ": " + reason;
        return nullptr;
    }
    images_.emplace(path, img);
    return img;
}

}  // namespace pv
