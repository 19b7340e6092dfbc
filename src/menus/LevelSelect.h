// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LevelSelect: the hub on the root clip's frame "LS". A strip of eleven level buttons
// ("buttons_mc") sweeps by itself until touched, then follows the finger with inertia and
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
    static constexpr int Levels = activities::hubLevels;
    static constexpr double StartX = -150;
    static constexpr double DragLeft = -3650;
    static constexpr double DragRight = 0;
    static constexpr double StripY = 105;
    static constexpr double upperSnapToLimit = -150;
    static constexpr double lowerSnapToLimit = -3300;
    static constexpr double AutoScrollLeftTurn = -2750;
    static constexpr double AutoScrollRightTurn = -150;
    static constexpr double UnlockGrowDelay = 0.7;
    static constexpr double UnlockGrowSeconds = 0.4;
    static constexpr double ReadyAgainDelay = 0.7;

    static StripLimits stripLimits();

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
