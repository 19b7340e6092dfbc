// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ItemChoiceSettings: what sets one item-choice screen apart from the others. The screens
// (DressupGirl, DogHouseDeco, Posyyard) are one implementation, ItemChoiceScreen, over one
// such record each.
#pragma once

#include <vector>

#include "kit/Data.h"

namespace pv::activities::decor {

struct ItemChoiceSettings {
    Data::Table choices;     // the frame each slot shows
    Data::Table locks;       // 1 for each slot whose lock overlay was removed
    int slots = 0;           // "holder_N" and "button_N" for N = 1..slots
    std::vector<int> extras; // the second layers "extra_N" of the art; none: never looked up
    std::vector<int> locked; // the lock overlays "ad_N" of the art
    bool dressRule = false;  // the avatar's dress rule, at set-up and on buttons 4, 5 and 6
    double eyesRadius = 0;   // googly eyes ("black", "black2") of that radius; 0: none
};

}  // namespace pv::activities::decor
