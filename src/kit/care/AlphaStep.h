// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// AlphaStep: the alpha tool "alphaTool_" + step. Rubbing the held tool over the faded-out
// items "showItem_" + n fades each in (and its partner "hideItem_" + n out); the step is done
// when all the show items stacked below the tool are in.
#pragma once

#include <map>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class CareEngine;

class AlphaStep {
public:
    static constexpr double AlphaAddVal = 0.005;
    static constexpr double SnapAt = 0.9;

    explicit AlphaStep(CareEngine& game) : game_(game) {}
    void begin(const DisplayObjectPtr& tool);

private:
    void startDragAlphaTool();
    void changeAlpha(int number);
    void stopDragAlphaTool();

    CareEngine& game_;
    DisplayObjectPtr tool_;
    Subscription press_, release_, back_;
    std::map<int, Subscription> rubbing_;  // by show item number
};

}  // namespace pv
