// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// RewardFanfare: the reward a game grants. playRewardFanfare plays the root child
// "rewardAnim" from frame 2, then the bell; gotols (the decorating games' finish) does that
// and 1.5 s later moves the root clip to the hub ("LS"), through the screen's scope.
#pragma once

namespace pv {

class DisplayObject;

namespace RewardFanfare {

inline constexpr double HubDelaySeconds = 1.5;

void playRewardFanfare(const DisplayObject& from);
void gotols(DisplayObject& screen);

}  // namespace RewardFanfare

}  // namespace pv
