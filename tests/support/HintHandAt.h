// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Where a screen's idle hint hand points: on the stage, or at the centre of one of the
// screen's children.
#pragma once

#include <cmath>
#include <string>

#include "engine/display/Container.h"
#include "kit/HintHand.h"

namespace pv::test {

// Whether the hand is shown at the centre of the bounds of `screen`'s child `name`, in the
// screen's coordinates (the hand's own).
inline bool handPointsAt(const HintHand& hand, const Container& screen, const std::string& name) {
    auto target = screen.child(name);
    if (!target || !hand.shown()) return false;
    Rect b = target->getBounds(&screen);
    return std::abs(hand.hand()->x() - (b.x + b.width / 2)) < 1e-6 &&
           std::abs(hand.hand()->y() - (b.y + b.height / 2)) < 1e-6;
}

// The hand's point on the stage; `space` is what its x and y are in (the screen that shows it).
inline Point handOnStage(const HintHand& hand, const DisplayObject& space) {
    return space.localToGlobal({hand.hand()->x(), hand.hand()->y()});
}

}  // namespace pv::test
