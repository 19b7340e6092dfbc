// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/care/AlphaStep.h"

#include "engine/time/Scope.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"
#include "kit/care/CareEngine.h"

namespace pv {

void AlphaStep::begin(const DisplayObjectPtr& tool) {
    tool_ = tool;
    game_.adoptTool(tool);
    // Only the show items stacked below the tool have been counted so far.
    game_.state().totalIteration = game_.state().moveIteration;
    press_ = game_.scope().listen(*tool, events::PointerDown, [this](Event&) { startDragAlphaTool(); });
}

void AlphaStep::startDragAlphaTool() {
    CareState& st = game_.state();
    if (!st.canSelectTool) return;
    back_.cancel();  // pressed again on its way back: taken up where it is
    game_.showHint(false);
    game_.setCustomMouse();
    tool_->setMouseEnabled(false);
    st.canSelectTool = false;
    for (int i = 1; i <= st.moveIteration; ++i) {
        DisplayObjectPtr item = game_.child(IndexedName::make("showItem_", i));
        if (!item || item->alpha() >= 1) continue;
        rubbing_[i] = game_.scope().listen(*item, events::PointerMove, [this, i](Event&) { changeAlpha(i); });
    }
    release_ = game_.scope().listen(game_, events::PointerUp, [this](Event&) { stopDragAlphaTool(); });
}

void AlphaStep::changeAlpha(int number) {
    DisplayObjectPtr item = game_.child(IndexedName::make("showItem_", number));
    if (!item) return;
    ClipFrames::show(tool_, 2);
    DisplayObjectPtr partner = game_.child(IndexedName::make("hideItem_", number));
    item->setAlpha(item->alpha() + AlphaAddVal);
    if (partner) partner->setAlpha(partner->alpha() - AlphaAddVal);
    // A little slack: 180 steps of 0.005 add up to just under 0.9 in floating point.
    if (item->alpha() < SnapAt - 1e-9) return;
    // Each move adds 0.005, so an item that starts at 0 snaps to full after 180 moves (180 x 0.005
    // = 0.9).
    item->setAlpha(1);
    if (partner) partner->setAlpha(0);
    rubbing_[number].cancel();
    CareState& st = game_.state();
    if (--st.totalIteration > 0) return;
    // The step is done with the tool still held; without this cancel, the coming release would
    // send the tool home and show the hint again.
    release_.cancel();
    for (auto& [n, sub] : rubbing_) sub.cancel();
    rubbing_.clear();
    game_.toolDone(*tool_);
}

void AlphaStep::stopDragAlphaTool() {
    CareState& st = game_.state();
    release_.cancel();
    if (st.totalIteration > 0) game_.showHint(true);
    game_.setDefaultMouse();
    tool_->setMouseEnabled(true);
    for (auto& [number, sub] : rubbing_) sub.cancel();
    rubbing_.clear();
    // It can be pressed again at once, also on its way back.
    st.canSelectTool = true;
    back_ = game_.returnTool(*tool_, [] {});
}

}  // namespace pv
