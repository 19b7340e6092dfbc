// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/paint/Stroke.h"

namespace pv {

Stroke::Stroke(double width, std::uint32_t rgb) : shape_(std::make_shared<Shape>()), width_(width), color_(rgb) {
    shape_->graphics().lineStyle(width_, color_, 1);
}

void Stroke::setStyle(double width, std::uint32_t rgb) {
    width_ = width;
    color_ = rgb;
    shape_->graphics().lineStyle(width_, color_, 1);
    // Places the pen at the last point, so the next segment joins the one before.
    shape_->graphics().moveTo(previous_.x, previous_.y);
}

void Stroke::startAt(Point p) {
    previous_ = p;
    shape_->graphics().moveTo(p.x, p.y);
}

void Stroke::extendTo(Point p) {
    shape_->graphics().lineTo(p.x, p.y);
    previous_ = p;
}

}  // namespace pv
