// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/PromoScreen.h"

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "shell/MainClass.h"

namespace pv {

StripLimits PromoScreen::stripLimits(double stripWidth) {
    const double left = BoundsLeftOffset - stripWidth;
    return {.startX = StartX,
            .dragBounds = Rect::of(left, StripY, BoundsRight - left, 0),
            .upperSnapToLimit = UpperSnapToLimit,
            .lowerSnapToLimit = LowerSnapToLimit,
            .leftTurn = AutoScrollLeftTurn,
            .rightTurn = AutoScrollRightTurn};
}

PromoScreen::PromoScreen(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("back"), [this] { goBack(); });
    auto strip = child("buttons_mc");
    if (!strip) {
        if (runtime()) runtime()->trace().line("art: the promotion screen has no strip \"buttons_mc\"");
        // scroller_ stays null on this path, so scroller() must not be called.
        return;
    }
    strip->setY(StripY);
    // The width in the strip's parent's space, measured where the strip rests.
    strip->setX(StartX);
    const double width = strip->getBounds(this).width;
    scroller_ = std::make_unique<StripScroller>(*this, *strip, stripLimits(width));
    scroller_->start();
}

// The scope ends before scroller_ is destroyed.
PromoScreen::~PromoScreen() { scope().end(); }

void PromoScreen::goBack() {
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("LS");
}

}  // namespace pv
