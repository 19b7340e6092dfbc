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
    compared_ = 0;
    if (box.w <= 0 || box.h <= 0) return box;
    const bool sameTarget = cairo_image_surface_get_data(target) == shownOf_;
    if (sameTarget && changedRun_ >= 2 && uncompared_ < MovingFrames) {
        // A moving picture (a strip sweeping, a figure walking): shown at once; the copy of the last
        // frame is brought up to date when the run of uncompared frames ends.
        stale_ = united(stale_, box);
        ++uncompared_;
        return box;
    }
    if (sameTarget && stale_.w > 0) {
        // The copy lags behind what was shown there: bring it up to date and show this frame
        // (whether it differs from the last one shown cannot be told); the next is compared.
        boxChanged(target, united(stale_, box));
        stale_ = {};
        uncompared_ = 0;
        changedRun_ = 0;
        return box;
    }
    const bool changed = boxChanged(target, box);
    changedRun_ = changed ? changedRun_ + 1 : 0;
    uncompared_ = 0;
    return changed ? box : Box{};
}

StageDrawing::Box StageDrawing::united(const Box& a, const Box& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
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
        stale_ = {};
        changedRun_ = 0;
        uncompared_ = 0;
        return true;
    }
    const int x0 = std::clamp(box.x, 0, w), x1 = std::clamp(box.x + box.w, 0, w);
    const int y0 = std::clamp(box.y, 0, h), y1 = std::clamp(box.y + box.h, 0, h);
    const std::size_t rowBytes = std::size_t(x1 - x0) * 4;
    compared_ += std::size_t(x1 - x0) * std::size_t(std::max(0, y1 - y0));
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
    // error is written only on failure, so a caller may test it for text afterwards; the fallback
    // message covers an export that gave no reason.
    if (pv::writePng(file, surface, &why)) return true;
    error = why.empty() ? "cannot write " + file : why;
    return false;
}

}  // namespace pv
