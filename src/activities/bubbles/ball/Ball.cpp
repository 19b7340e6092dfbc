// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/ball/Ball.h"

#include "engine/Runtime.h"

namespace pv::activities::bubbles {

std::shared_ptr<Ball> Ball::create(Clip& body, int color) {
    auto ball = std::make_shared<Ball>(*body.runtime(), color);
    body.addChild(ball);
    return ball;
}

Ball::Ball(Runtime& runtime, int color) : color_(color) {
    setName("ball");
    target_ = runtime.instantiate(ArtSymbol);
    if (auto art = std::dynamic_pointer_cast<Clip>(target_)) {
        art->setName(ArtSymbol);
        art->gotoAndStop(color + 1);
        addChild(art);
    }
}

void Ball::kill() {
    setVisible(false);
    if (target_) removeChild(target_.get());
    target_.reset();
}

}  // namespace pv::activities::bubbles
