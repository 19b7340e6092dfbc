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
    static constexpr double DropReach = 30;

    explicit DragStep(CareEngine& game) : game_(game) {}
    void begin(const DisplayObjectPtr& tool);

private:
    void startDragTool();
    void checkDistance();
    void pickUp();
    void deliverTo();
    void stopDragTool();
    void backListeners();

    CareEngine& game_;
    DisplayObjectPtr tool_;
    Subscription press_, release_, ticks_;
};

}  // namespace pv
