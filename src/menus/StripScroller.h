// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// StripScroller: a strip wider than the stage that sweeps by itself until the player touches
// it, then follows the finger, coasts with inertia and springs back inside its limits. The
// hub's level strip and the promotion strip share it, each with its own constants.
//
// Every subscription goes through the screen's Scope, so all per-tick work ends with the
// screen. The screen owns the scroller and outlives its subscriptions.
#pragma once

#include <array>

#include "engine/base/geom.h"
#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

struct StripLimits {
    double startX = 0;
    // Where the strip may be dragged, in its parent's space (zero height holds y).
    Rect dragBounds;
    double upperSnapToLimit = 0;  // right-hand spring limit
    double lowerSnapToLimit = 0;  // left-hand spring limit
    // The auto-scroll reverses when x <= leftTurn or x >= rightTurn.
    double leftTurn = 0;
    double rightTurn = 0;
    double autoScrollStep = 3;  // units per tick; the sweep starts leftwards
    int moveThreshold = 3;      // more pointer moves than this (outside the tap slop) make a drag
    double dampingInside = 0.85;
    double dampingOutside = 0.3;
    double stopSpeed = 5;       // inertia ends at this speed magnitude or below
    double snapSeconds = 0.3;
};

class StripScroller {
public:
    // screen: whose scope holds the subscriptions and whose pointer-move and pointer-up end
    // a press; strip: the object that scrolls.
    StripScroller(Clip& screen, DisplayObject& strip, StripLimits limits);

    // Places the strip, starts the auto-scroll and listens for presses on the strip.
    void start();

    // The current press has become a drag (reset at every press).
    bool mouseMoved() const { return mouseMoved_; }
    void stopSpeedSampler();

    // Hub state, visible for tests.
    double menuVelocity = 0;
    std::array<double, 2> mousePosArray{0, 0};
    int mouseMoveCounter = 0;
    double initialScrollSpeed = 0;

    bool autoScrolling() const { return autoScrollSub_.active(); }
    bool dragging() const { return samplerSub_.active(); }
    bool coasting() const { return inertiaSub_.active(); }
    const StripLimits& limits() const { return limits_; }

    // The steps, one method each (they are the handlers).
    void autoScrollStep();
    void dragStart();
    void countMove();
    void sampleSpeed();
    void dragEnd();
    void inertiaStep();
    void snapBack();

private:
    void listenForPress();

    Clip& screen_;
    DisplayObject& strip_;
    StripLimits limits_;
    bool mouseMoved_ = false;
    Point pressPoint_;  // where the current press began, in stage units
    Subscription autoScrollSub_, stopSub_, pressSub_, moveSub_, upSub_, samplerSub_, inertiaSub_;
};

}  // namespace pv
