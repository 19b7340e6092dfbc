// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/StageDrawing.h"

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
    return {b.x, b.y, b.w, b.h};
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
