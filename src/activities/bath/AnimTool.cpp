// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/AnimTool.h"

#include <algorithm>

#include "activities/bath/BathEngine.h"
#include "kit/ClipFrames.h"

namespace pv::activities::bath {

ClipPtr AnimTool::anim() const {
    auto holder = game_.childAs<Clip>("animation");
    return holder ? holder->childAs<Clip>("anim") : nullptr;
}

int AnimTool::progressOf(const Clip& anim) {
    const int total = std::max(1, anim.totalFrames());
    return std::clamp(anim.currentFrame() * 100 / total, 1, 100);
}

void AnimTool::pressed() { game_.hidePanel(); }

void AnimTool::tick() {
    if (!game_.state().soundIsPlaying) game_.startSound();
    ClipPtr clip = anim();
    if (!clip) {
        game_.trace("bath: step " + std::to_string(game_.step()) + " has \"" + tool_->name() +
                    "\" but no \"animation\" holding an \"anim\"; the step ends");
        finish();
        return;
    }
    if (!game_.toolInHitZone(*tool_)) {
        ClipFrames::show(tool_, game_.restingLook());
        return;
    }
    clip->gotoAndStop(clip->currentFrame() + 1);
    game_.showProgress(progressOf(*clip));
    ClipFrames::show(tool_, game_.workingLook());
    if (clip->currentFrame() >= clip->totalFrames()) finish();
}

void AnimTool::released() { ClipFrames::show(tool_, game_.restingLook()); }

void AnimTool::finish() {
    // Letting go comes first, so no further tick or release can reach a tool that is already put
    // away.
    letGo();
    tool_->setVisible(false);
    game_.state().currentTool = nullptr;
    game_.addMoney(10);
}

}  // namespace pv::activities::bath
