// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/StageDrawing.h"

#include <algorithm>
#include <cstring>

#include "engine/display/Stage.h"
#include "engine/render/PngExport.h"
#include "engine/render/Renderer.h"

namespace pv {

StageDrawing::StageDrawing() : renderer_(std::make_unique<Renderer>()) {}

StageDrawing::~StageDrawing() {
    if (shot_) cairo_surface_destroy(shot_);
}

StageDrawing::Box StageDrawing::draw(Stage& stage, cairo_surface_t* target, double scale, double offX, double offY) {
    renderer_->render(stage, target, scale, offX, offY);
    const auto& b = renderer_->stats().repaintedBox;
    Box box{b.x, b.y, b.w, b.h};
    if (box.w <= 0 || box.h <= 0) return box;
    return boxChanged(target, box) ? box : Box{};
}

bool StageDrawing::boxChanged(cairo_surface_t* target, const Box& box) {
    cairo_surface_flush(target);
    const unsigned char* pixels = cairo_image_surface_get_data(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    if (!pixels) return true;
    if (pixels != shownOf_ || w != shownW_ || h != shownH_ || stride != shownStride_) {
        // Another target: everything is new on it.
        shown_.assign(pixels, pixels + std::size_t(stride) * std::size_t(h));
        shownOf_ = pixels;
        shownW_ = w, shownH_ = h, shownStride_ = stride;
        return true;
    }
    const int x0 = std::clamp(box.x, 0, w), x1 = std::clamp(box.x + box.w, 0, w);
    const int y0 = std::clamp(box.y, 0, h), y1 = std::clamp(box.y + box.h, 0, h);
    const std::size_t rowBytes = std::size_t(x1 - x0) * 4;
    bool changed = false;
    for (int y = y0; y < y1; ++y) {
        const std::size_t at = std::size_t(y) * std::size_t(stride) + std::size_t(x0) * 4;
        if (std::memcmp(shown_.data() + at, pixels + at, rowBytes) != 0) {
            std::memcpy(shown_.data() + at, pixels + at, rowBytes);
            changed = true;
        }
    }
    return changed;
}

bool StageDrawing::writePng(Stage& stage, const std::string& file, std::string& error) {
    // One surface for every screenshot, so the renderer repaints only what changed.
    if (!shot_)
        shot_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(Stage::Width),
                                           static_cast<int>(Stage::Height));
    draw(stage, shot_, 1, 0, 0);
    return writeSurfacePng(shot_, file, error);
}

bool writeSurfacePng(cairo_surface_t* surface, const std::string& file, std::string& error) {
    std::string why;
    if (pv::writePng(file, surface, &why)) return true;
    error = why.empty() ? "cannot write " + file : why;
    return false;
}

}  // namespace pv
