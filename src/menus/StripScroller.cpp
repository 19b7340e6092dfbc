// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/StripScroller.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/TapSlop.h"

namespace pv {

StripScroller::StripScroller(Clip& screen, DisplayObject& strip, StripLimits limits)
    : screen_(screen), strip_(strip), limits_(limits) {}

void StripScroller::start() {
    strip_.setX(limits_.startX);
    initialScrollSpeed = -limits_.autoScrollStep;
    autoScrollSub_ = screen_.scope().onTick([this] { autoScrollStep(); });
    // A press anywhere on the hub stops the sweep first, so a card seen a moment ago stays
    // where the finger goes for it.
    stopSub_ = screen_.scope().listen(screen_, events::PointerDown, [this](Event&) {
        autoScrollSub_.cancel();
        stopSub_.cancel();
    });
    listenForPress();
}

void StripScroller::listenForPress() {
    pressSub_ = screen_.scope().listen(strip_, events::PointerDown, [this](Event&) { dragStart(); });
}

void StripScroller::autoScrollStep() {
    strip_.setX(strip_.x() + initialScrollSpeed);
    if (strip_.x() <= limits_.leftTurn || strip_.x() >= limits_.rightTurn) initialScrollSpeed = -initialScrollSpeed;
}

void StripScroller::dragStart() {
    autoScrollSub_.cancel();
    mouseMoved_ = false;
    mouseMoveCounter = 0;
    if (Stage* stage = strip_.stage()) pressPoint_ = stage->pointer();
    moveSub_.cancel();
    moveSub_ = screen_.scope().listen(screen_, events::PointerMove, [this](Event&) { countMove(); });
    pressSub_.cancel();
    upSub_.cancel();
    upSub_ = screen_.scope().listen(screen_, events::PointerUp, [this](Event&) { dragEnd(); });
    mousePosArray = {strip_.x(), strip_.x()};
    menuVelocity = 0;
    if (Runtime* rt = screen_.runtime()) rt->scheduler().killTweensOf(&strip_);
    inertiaSub_.cancel();
    samplerSub_.cancel();
    samplerSub_ = screen_.scope().onTick([this] { sampleSpeed(); });
    strip_.startDrag(true, limits_.dragBounds);
}

void StripScroller::countMove() {
    // A finger resting on a card wobbles: moves within the slop circle are not a drag.
    Stage* stage = strip_.stage();
    if (stage && !TapSlop::left(pressPoint_, stage->pointer())) return;
    ++mouseMoveCounter;
    // With the default threshold of 3, the fourth counted move makes the drag. The listener then
    // goes, since the answer holds until the next press.
    if (mouseMoveCounter > limits_.moveThreshold) {
        mouseMoved_ = true;
        moveSub_.cancel();
        mouseMoveCounter = 0;
    }
}

void StripScroller::sampleSpeed() {
    mousePosArray[0] = mousePosArray[1];
    mousePosArray[1] = strip_.x();
    // Speed is in units per tick: x going from 100 to 112 gives 12.
    menuVelocity = mousePosArray[1] - mousePosArray[0];
    Stage* stage = strip_.stage();
    if (!stage) return;
    Point p = stage->pointer();
    // Leaving the stage counts as a release, so the drag does not depend on a pointer-up arriving
    // from outside.
    if (p.x > Stage::Width || p.x < 0 || p.y > Stage::Height || p.y < 0) dragEnd();
}

void StripScroller::dragEnd() {
    strip_.stopDrag();
    upSub_.cancel();
    moveSub_.cancel();
    if (!pressSub_.active()) listenForPress();
    samplerSub_.cancel();
    inertiaSub_.cancel();
    inertiaSub_ = screen_.scope().onTick([this] { inertiaStep(); });
}

void StripScroller::stopSpeedSampler() { samplerSub_.cancel(); }

void StripScroller::inertiaStep() {
    strip_.setX(strip_.x() + menuVelocity);
    const double x = strip_.x();
    bool outside = x > limits_.upperSnapToLimit || x < limits_.lowerSnapToLimit;
    // At the default damping of 0.85 and stop speed of 5, a release at 12 moves 12, 10.2, 8.67 and
    // so on, and ends on the sixth step with about 50 units covered. Past a snap limit 0.3
    // applies, so the strip brakes much harder there.
    menuVelocity *= outside ? limits_.dampingOutside : limits_.dampingInside;
    if (std::fabs(menuVelocity) <= limits_.stopSpeed) {
        inertiaSub_.cancel();
        snapBack();
    }
    const Rect& b = limits_.dragBounds;
    if (strip_.x() <= b.x) {
        inertiaSub_.cancel();
        strip_.setX(b.x);
        snapBack();
    }
    if (strip_.x() >= b.right()) {
        inertiaSub_.cancel();
        strip_.setX(b.right());
        snapBack();
    }
}

void StripScroller::snapBack() {
    std::optional<double> target;
    if (strip_.x() > limits_.upperSnapToLimit) target = limits_.upperSnapToLimit;
    if (strip_.x() < limits_.lowerSnapToLimit) target = limits_.lowerSnapToLimit;
    if (!target) return;
    TweenProps to;
    to.x = *target;
    screen_.scope().tween(strip_, limits_.snapSeconds, to, ease::power2Out);
}

}  // namespace pv
