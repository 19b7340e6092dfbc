// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/decor/DogHouseDeco.h"

namespace pv::activities::decor {

const ItemChoiceSettings& DogHouseDeco::settingsRecord() {
    static const ItemChoiceSettings settings{Data::Table::DogHouse, Data::Table::DogHouseAds, 4, {}, {1}, false, 5};
    return settings;
}

DogHouseDeco::DogHouseDeco(const ClipInit& init) : ItemChoiceScreen(init, settingsRecord()) {}

}  // namespace pv::activities::decor
