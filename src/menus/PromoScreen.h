// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PromoScreen: the promotion screen on the root clip's frame "promo". Its strip
// "buttons_mc" scrolls like the hub's (StripScroller) with constants of its own; the drag
// bounds come from the strip's width W when the screen is created (x from 320 - W to 1300).
// The buttons on the strip carry their own behaviour and react to clicks even after a drag.
// "back" returns to the hub.
#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "menus/StripScroller.h"

namespace pv {

class PromoScreen : public Clip {
public:
    static constexpr double StartX = 0;
    static constexpr double StripY = 155;
    static constexpr double BoundsLeftOffset = 320;  // the left bound is this minus W
    static constexpr double BoundsRight = 1300;
    static constexpr double UpperSnapToLimit = 0;
    static constexpr double LowerSnapToLimit = -3690;
    static constexpr double AutoScrollLeftTurn = -2850;
    static constexpr double AutoScrollRightTurn = 0;

    static StripLimits stripLimits(double stripWidth);

    explicit PromoScreen(const ClipInit& init);
    ~PromoScreen() override;

    void goBack();
    StripScroller& scroller() { return *scroller_; }

private:
    std::unique_ptr<StripScroller> scroller_;
};

}  // namespace pv
