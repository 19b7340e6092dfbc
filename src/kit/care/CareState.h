// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CareState: the state of one care game that its steps share.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/base/geom.h"

namespace pv {

struct CareState {
    int currentMoveNr = 1;       // the drag set ("move_1_7", "drop_1"); also the cursor's frame
    int moveIteration = 0;       // counted children of the step (a found hidden item takes 1 off)
    int currentIteration = 0;    // items delivered in the drag step
    int totalIteration = 0;      // show items still to fade in
    DisplayObjectPtr currentTool;
    Point originalToolPoint;     // where the tool rests
    DisplayObjectPtr selectedMove;  // the item the drag tool carries
    Point originalMovePoint;     // where it was picked up
    bool canSelectTool = true;   // false from a drag or alpha tool's press until its return
    bool endMove = false;        // the first step is done (games that keep it)
    bool soundIsPlaying = false;
    DisplayObjectPtr hint;
};

}  // namespace pv
