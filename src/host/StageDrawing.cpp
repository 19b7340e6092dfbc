#include "host/StageDrawing.h"

#include "engine/display/Stage.h"

namespace pv {

class Renderer {};

StageDrawing::StageDrawing() : renderer_(std::make_unique<Renderer>()) {}
StageDrawing::~StageDrawing() {
    if (shot_) cairo_surface_destroy(shot_);
}

void StageDrawing::draw(Stage& stage, cairo_surface_t* target, double scale, double offX, double offY) {
    (void)stage;
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, offX, offY, Stage::Width * scale, Stage::Height * scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
}

bool StageDrawing::writePng(Stage& stage, const std::string& file, std::string& error) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(Stage::Width), static_cast<int>(Stage::Height));
    draw(stage, surface, 1, 0, 0);
    bool ok = writeSurfacePng(surface, file, error);
    cairo_surface_destroy(surface);
    return ok;
}

bool writeSurfacePng(cairo_surface_t* surface, const std::string& file, std::string& error) {
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace pv
