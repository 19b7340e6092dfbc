// RewardFanfare: the reward a game grants. playRewardFanfare plays the root child
// "rewardAnim" from frame 2, then the bell; gotols (the decorating games' finish) does that
// and 1.5 s later moves the root clip to the hub ("LS"), through the screen's scope.
#pragma once

namespace pv {

class DisplayObject;

class RewardFanfare {
public:
    static constexpr double HubDelaySeconds = 1.5;

    static void playRewardFanfare(const DisplayObject& from);
    static void gotols(DisplayObject& screen);
};

}  // namespace pv
