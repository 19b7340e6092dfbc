// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HeldTool: a bath tool that the player drags by hand (the pouring tool, the mini-game tool).
// A press picks it up where it was grabbed (it keeps that offset to the finger), hides the
// hint and runs the tool's work on every tick; a release over the game puts it down: the hint
// comes back and the tool tweens to its resting point, where it can be grabbed again.
// The kind of tool says what a press, a tick and a release do beyond that.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv::activities::bath {

class BathEngine;

class HeldTool {
public:
    static constexpr double ReturnSeconds = 0.5;

    explicit HeldTool(BathEngine& game) : game_(game) {}
    virtual ~HeldTool() = default;
    HeldTool(const HeldTool&) = delete;
    HeldTool& operator=(const HeldTool&) = delete;

    // The step scan found the tool: it becomes the step's tool and waits for a press.
    void begin(const DisplayObjectPtr& tool);
    bool held() const { return ticks_.active(); }

protected:
    virtual void pressed() {}
    virtual void tick() = 0;
    virtual void released() {}
    // The work is over while held: the ticks and the release stop and the drag ends; the tool
    // stays where it is and takes no more presses.
    void letGo();

    BathEngine& game_;
    DisplayObjectPtr tool_;

private:
    void press();
    void release();

    Subscription press_, release_, ticks_, back_;
};

}  // namespace pv::activities::bath
