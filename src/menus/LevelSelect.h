// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LevelSelect: the hub on the root clip's frame "LS". A strip of level buttons, one per level
// of the catalogue ("buttons_mc"), sweeps by itself until touched, then follows the finger with inertia and
// springs back inside its limits (StripScroller). "play_" + N moves the root clip to its
// current frame + N; locked levels show "unlockAnim_" + N instead, whose click plays the
// unlock animation. "goPromo" and "easter" open their screens; "girl" wears the stored outfit.
#pragma once

#include <array>
#include <memory>

#include "activities/Catalogue.h"
#include "engine/display/Clip.h"
#include "menus/StripScroller.h"

namespace pv {

class LevelSelect : public Clip {
public:
    static constexpr int Levels = activities::HubLevels;
    static constexpr double StartX = -150;
    static constexpr double DragRight = 0;
    static constexpr double StripY = 105;
    static constexpr double UpperSnapToLimit = -150;
    static constexpr double AutoScrollRightTurn = -150;
    // The left-hand limits follow the strip's width (the art sizes the strip to its cards): a
    // fling stops where the strip's right end meets the stage's right edge, the strip springs
    // back this much further right, and the sweep turns this much right of that.
    static constexpr double LowerSnapInset = 350;
    static constexpr double LeftTurnInset = 550;
    static constexpr double UnlockGrowDelay = 0.7;
    static constexpr double UnlockGrowSeconds = 0.4;
    static constexpr double ReadyAgainDelay = 0.7;

    // The scroller's limits for a strip this wide (in its parent's space).
    static StripLimits stripLimits(double stripWidth);

    explicit LevelSelect(const ClipInit& init);
    ~LevelSelect() override;

    void startLevel(Event& ev);
    void goPromo();
    void goEaster();
    void unlockClick(Event& ev);
    void rewardHandler();

    StripScroller& scroller() { return *scroller_; }
    bool readyToClick = true;
    int rewardIndex = 0;

private:
    void wireLevel(int n);
    ContainerPtr strip_;
    std::unique_ptr<StripScroller> scroller_;
    std::array<Subscription, Levels + 1> unlockSubs_;
    Subscription unlockGuard_;
};

}  // namespace pv
