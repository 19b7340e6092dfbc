// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DogHouseDeco: the dog house, an ItemChoiceScreen over roof, walls, door and a decoration,
// the roof locked; the dog by the house follows the pointer with its eyes.
#pragma once

#include "activities/decor/ItemChoiceScreen.h"

namespace pv::activities::decor {

class DogHouseDeco : public ItemChoiceScreen {
public:
    explicit DogHouseDeco(const ClipInit& init);
    static const ItemChoiceSettings& settingsRecord();
};

}  // namespace pv::activities::decor
