// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DragStep: the drag tool "tool_" + step. The player holds the tool over the set's items
// ("move_" + set + "_" + n); an item within reach hooks on and is carried to the set's
// target "drop_" + set. The step is done when every counted item is delivered.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class CareEngine;

class DragStep {
public:
    static constexpr double PickUpReach = 50;
    static constexpr double PickedUpScale = 1.15;

    explicit DragStep(CareEngine& game) : game_(game) {}
    void begin(const DisplayObjectPtr& tool);

private:
    void startDragTool();
    void checkDistance();
    void pickUp();
    void deliverTo();
    void stopDragTool();
    void backListeners();
    bool overTarget(const DisplayObject& target) const;
    void holdAfterTap();
    void endTapHold();

    CareEngine& game_;
    DisplayObjectPtr tool_;
    Subscription press_, release_, ticks_;
    Subscription back_, itemBack_;  // the tool and a missed item flying back
    DisplayObjectPtr flying_;        // that item, not picked up again until it is home
    // Tap, then tap: a tool tapped (released within the tap slop of its press) stays picked up;
    // each later press brings it there, and it stays up while a tap picks up or delivers.
    Point pressPoint_;
    bool tapHeld_ = false;
    int changes_ = 0, changesAtPress_ = 0;  // pick-ups and deliveries so far, and at the last press
    double heldScale_ = 1;
    Subscription tapPress_;
};

}  // namespace pv
