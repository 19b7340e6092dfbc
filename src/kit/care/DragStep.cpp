// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/care/DragStep.h"

#include <cmath>

#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/IndexedName.h"
#include "kit/TapSlop.h"
#include "kit/care/CareEngine.h"

namespace pv {

namespace {

// Compares x and y as they stand, so both objects need the same parent coordinates.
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
    back_.cancel();  // pressed again on its way back: taken up where it is
    press_.cancel();
    pressPoint_ = game_.pointer();
    changesAtPress_ = changes_;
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
        if (item == flying_ && itemBack_.active()) continue;
        if (game_.settings().pickOnlyOpaqueItems && item->alpha() != 1) continue;
        carried = item;
    }
    if (!carried) return;
    st.selectedMove = carried;
    st.originalMovePoint = {carried->x(), carried->y()};
    ++changes_;
    if (game_.settings().pickSound) game_.settings().pickSound(game_.runtime());
}

void DragStep::deliverTo() {
    CareState& st = game_.state();
    auto target = game_.childAs<Clip>(IndexedName::make("drop_", st.currentMoveNr));
    if (!target || !target->visible() || target->currentFrame() != 1 || !overTarget(*target)) return;
    DisplayObjectPtr item = std::move(st.selectedMove);
    st.selectedMove = nullptr;
    if (game_.settings().delivery == CareSettings::Delivery::HideAndPark) {
        item->setVisible(false);
        item->setY(1500);
    } else {
        item->setAlpha(0.97);
    }
    ++st.currentIteration;
    ++changes_;
    if (auto stars = game_.childAs<Clip>("stars")) stars->gotoAndPlay(1);
    if (game_.settings().deliverySound) game_.settings().deliverySound(game_.runtime());
    if (st.currentIteration != st.moveIteration) return;
    endTapHold();
    release_.cancel();
    ticks_.cancel();
    ++st.currentMoveNr;
    game_.toolDone(*tool_);
}

// A release ends the carry: an item not yet delivered flies back to where it was picked up, and
// the tool flies home; it can be pressed again at once, also on its way.
void DragStep::stopDragTool() {
    CareState& st = game_.state();
    // A tap on the tool picks it up; a tap that picks up or delivers keeps it up.
    if (!tapHeld_ && !TapSlop::left(pressPoint_, game_.pointer())) {
        holdAfterTap();
        return;
    }
    if (tapHeld_ && changes_ != changesAtPress_) {
        game_.holdStill();
        return;
    }
    endTapHold();
    release_.cancel();
    game_.setDefaultMouse();
    ticks_.cancel();
    if (st.selectedMove) {
        TweenProps back;
        back.x = st.originalMovePoint.x;
        back.y = st.originalMovePoint.y;
        flying_ = st.selectedMove;
        itemBack_ = game_.scope().tween(*st.selectedMove, CareEngine::ReturnSeconds, back);
    }
    st.selectedMove = nullptr;
    st.canSelectTool = true;
    if (!press_.active())
        press_ = game_.scope().listen(*tool_, events::PointerDown, [this](Event&) { startDragTool(); });
    back_ = game_.returnTool(*tool_, [this] { backListeners(); });
}

void DragStep::holdAfterTap() {
    tapHeld_ = true;
    heldScale_ = tool_->scaleX();
    tool_->setScale(heldScale_ * PickedUpScale);  // it shows it is picked up
    game_.holdStill();
    if (Stage* stage = game_.stage())
        tapPress_ = game_.scope().listen(*stage, events::PointerDown, [this](Event&) {
            changesAtPress_ = changes_;
            game_.followPointer();
            checkDistance();  // at once: a quick tap's release may come in the same tick
        });
}

void DragStep::endTapHold() {
    if (!tapHeld_) return;
    tapHeld_ = false;
    tapPress_.cancel();
    tool_->setScale(heldScale_);
}

void DragStep::backListeners() {
    if (!game_.state().endMove) game_.showHint(true);
}

// The carried item is dropped anywhere over the target's picture, within the hit margin a
// finger gets everywhere.
bool DragStep::overTarget(const DisplayObject& target) const {
    Rect b = target.boundsInStage();
    Point at = tool_->parent() ? tool_->parent()->localToGlobal({tool_->x(), tool_->y()}) : Point{tool_->x(), tool_->y()};
    double m = Stage::HitMargin;
    return b.valid && at.x >= b.x - m && at.x <= b.right() + m && at.y >= b.y - m && at.y <= b.bottom() + m;
}

}  // namespace pv
