// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/care/DragStep.h"

#include <cmath>

#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/IndexedName.h"
#include "kit/care/CareEngine.h"

namespace pv {

namespace {

double distance(const DisplayObject& a, const DisplayObject& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

void DragStep::begin(const DisplayObjectPtr& tool) {
    tool_ = tool;
    game_.adoptTool(tool);
    game_.state().currentIteration = 0;
    press_ = game_.scope().listen(*tool, events::PointerDown, [this](Event&) { startDragTool(); });
}

void DragStep::startDragTool() {
    CareState& st = game_.state();
    if (!st.canSelectTool) return;
    press_.cancel();
    game_.showHint(false);
    game_.setCustomMouse();
    st.canSelectTool = false;
    ticks_ = game_.scope().onTick([this] { checkDistance(); });
    release_ = game_.scope().listen(game_, events::PointerUp, [this](Event&) { stopDragTool(); });
}

void DragStep::checkDistance() {
    if (game_.state().selectedMove) deliverTo();
    else pickUp();
}

// The highest-numbered item in reach is the one carried.
void DragStep::pickUp() {
    CareState& st = game_.state();
    DisplayObjectPtr carried;
    const std::string set = IndexedName::make("move_", st.currentMoveNr) + "_";
    for (int i = 1; i <= st.moveIteration; ++i) {
        DisplayObjectPtr item = game_.child(IndexedName::make(set, i));
        if (!item || distance(*item, *tool_) >= PickUpReach) continue;
        if (game_.settings().pickOnlyOpaqueItems && item->alpha() != 1) continue;
        carried = item;
    }
    if (!carried) return;
    st.selectedMove = carried;
    st.originalMovePoint = {carried->x(), carried->y()};
    if (game_.settings().pickSound) game_.settings().pickSound();
}

void DragStep::deliverTo() {
    CareState& st = game_.state();
    auto target = game_.childAs<Clip>(IndexedName::make("drop_", st.currentMoveNr));
    if (!target || !target->visible() || target->currentFrame() != 1 || distance(*target, *tool_) >= DropReach) return;
    DisplayObjectPtr item = std::move(st.selectedMove);
    st.selectedMove = nullptr;
    if (game_.settings().delivery == CareSettings::Delivery::HideAndPark) {
        item->setVisible(false);
        item->setY(1500);
    } else {
        item->setAlpha(0.97);
    }
    ++st.currentIteration;
    if (auto stars = game_.childAs<Clip>("stars")) stars->gotoAndPlay(1);
    if (game_.settings().deliverySound) game_.settings().deliverySound();
    if (st.currentIteration != st.moveIteration) return;
    release_.cancel();
    ticks_.cancel();
    ++st.currentMoveNr;
    game_.toolDone(*tool_);
}

void DragStep::stopDragTool() {
    CareState& st = game_.state();
    release_.cancel();
    game_.setDefaultMouse();
    ticks_.cancel();
    game_.returnTool(*tool_, [this] { backListeners(); });
    if (st.selectedMove) {
        TweenProps back;
        back.x = st.originalMovePoint.x;
        back.y = st.originalMovePoint.y;
        game_.scope().tween(*st.selectedMove, CareEngine::ReturnSeconds, back);
    }
}

void DragStep::backListeners() {
    CareState& st = game_.state();
    if (!st.endMove) game_.showHint(true);
    press_ = game_.scope().listen(*tool_, events::PointerDown, [this](Event&) { startDragTool(); });
    st.canSelectTool = true;
    st.selectedMove = nullptr;
}

}  // namespace pv
