// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/HeldTool.h"

#include "activities/bath/BathEngine.h"
#include "engine/time/Scope.h"

namespace pv::activities::bath {

void HeldTool::begin(const DisplayObjectPtr& tool) {
    letGo();
    back_.cancel();
    tool_ = tool;
    game_.adoptTool(tool);
    press_ = game_.scope().listen(*tool, events::PointerDown, [this](Event&) { press(); });
}

void HeldTool::press() {
    press_.cancel();
    back_.cancel();
    pressed();
    tool_->startDrag(true);
    // Listens on the game, since the tool itself stops taking the mouse just below.
    release_ = game_.scope().listen(game_, events::PointerUp, [this](Event&) { release(); });
    game_.showHint(false);
    tool_->setMouseEnabled(false);
    ticks_ = game_.scope().onTick([this] { tick(); });
}

void HeldTool::release() {
    released();
    release_.cancel();
    press_ = game_.scope().listen(*tool_, events::PointerDown, [this](Event&) { press(); });
    tool_->setMouseEnabled(true);
    ticks_.cancel();
    game_.showHint(true);
    tool_->stopDrag();
    TweenProps home;
    home.x = game_.state().originalToolPoint.x;
    home.y = game_.state().originalToolPoint.y;
    back_ = game_.scope().tween(*tool_, ReturnSeconds, home);
}

void HeldTool::letGo() {
    // Checked before the ticks are cancelled, because held() is true only while they run.
    if (tool_ && held()) tool_->stopDrag();
    ticks_.cancel();
    release_.cancel();
    press_.cancel();
}

}  // namespace pv::activities::bath
