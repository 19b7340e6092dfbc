// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/decor/DressupGirl.h"

namespace pv::activities::decor {

const ItemChoiceSettings& DressupGirl::settingsRecord() {
    static const ItemChoiceSettings settings{Data::Table::Dressup, Data::Table::GirlAds, 6, {2, 4}, {1, 2}, true, 0};
    return settings;
}

DressupGirl::DressupGirl(const ClipInit& init) : ItemChoiceScreen(init, settingsRecord()) {}

}  // namespace pv::activities::decor
