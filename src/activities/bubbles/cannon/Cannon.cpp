// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/cannon/Cannon.h"

#include <cmath>
#include <numbers>

#include "activities/bubbles/events/CannonEvent.h"
#include "engine/time/Scope.h"

namespace pv::activities::bubbles {

Cannon::Cannon(Container& playArea, Scope& scope) : playArea_(playArea), scope_(scope) {
    clip_ = playArea_.childAs<Clip>("mcCannon");
    if (clip_) pivot_ = {clip_->x(), clip_->y()};
}

void Cannon::activate() {
    deactivate();
    auto local = [this](Event& e) { return playArea_.globalToLocal({e.stageX, e.stageY}); };
    moves_ = scope_.listen(playArea_, events::PointerMove, [this, local](Event& e) { aimAt(local(e)); });
    clicks_ = scope_.listen(playArea_, events::Click, [this, local](Event& e) {
        if (!loaded_) return;
        aimAt(local(e));
        fire();
    });
}

void Cannon::deactivate() {
    moves_.cancel();
    clicks_.cancel();
}

double Cannon::xPos() const { return clip_ ? clip_->x() : pivot_.x; }
double Cannon::yPos() const { return clip_ ? clip_->y() : pivot_.y; }

Point Cannon::raisedAim(Point p, Point pivot) {
    double dx = p.x - pivot.x;
    double rise = pivot.y - p.y;  // pixel y grows downwards
    if (dx == 0) return p;
    double lowest = MinAimDegrees * std::numbers::pi / 180;
    if (rise > 0 && std::atan2(rise, std::abs(dx)) >= lowest) return p;
    double length = std::hypot(dx, rise);
    return {pivot.x + std::copysign(length * std::cos(lowest), dx), pivot.y - length * std::sin(lowest)};
}

void Cannon::aimAt(Point p) {
    if (p.x == pivot_.x && p.y == pivot_.y && aimed_) return;
    p = raisedAim(p, pivot_);
    pointer_ = p;
    pivotSeen_ = pivot_;
    aimed_ = true;
    if (p.x == pivot_.x && p.y == pivot_.y) return;
    double theta = std::atan2(p.y - pivot_.y, p.x - pivot_.x) * 180 / std::numbers::pi;
    if (clip_) clip_->setRotation(theta + 90);
}

void Cannon::fire() {
    if (!loaded_) return;
    // Cleared before the event goes out, so a listener that reloads the cannon keeps its new
    // value.
    loaded_ = false;
    CannonEvent event(clip_ ? clip_->rotation() : 0);
    dispatchHere(event);
    if (auto pipe = clip_ ? clip_->childAs<Clip>("pipe") : nullptr) pipe->gotoAndPlay(2);
}

}  // namespace pv::activities::bubbles
