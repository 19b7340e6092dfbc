// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/GooglyEyes.h"

#include <cmath>

#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"

namespace pv {

GooglyEyes::GooglyEyes(Container& clip, double rad) : clip_(clip), rad_(rad) {
    black_ = clip_.child("black");
    black2_ = clip_.child("black2");
    if (!black_ || !black2_) {
        AppLink::trace(clip_, "art: googly eyes \"" + clip_.name() + "\" lack \"black\" or \"black2\"");
        return;
    }
    rest_ = {black_->x(), black_->y()};
    rest2_ = {black2_->x(), black2_->y()};
    clip_.scope().onTick([this] { refreshEye(); });
}

void GooglyEyes::refreshEye() {
    if (!black_ || !black2_) return;
    Point pointer = clip_.pointerLocal();
    double dx = pointer.x - black_->x();
    double dy = pointer.y - black_->y();
    double r = std::hypot(dx, dy);
    if (!(r > rad_)) return;
    double a = std::atan2(dy, dx);
    // With rad 5, dx 30 and dy 40 the offset is (3, 4); the angle measured from black serves both
    // pupils, so they move in parallel.
    double ox = rad_ * std::cos(a);
    double oy = rad_ * std::sin(a);
    black_->setPosition(rest_.x + ox, rest_.y + oy);
    black2_->setPosition(rest2_.x + ox, rest2_.y + oy);
}

void GooglyEyes::declare(ArtNeeds& needs) { needs.child("black").child("black2"); }

}  // namespace pv
