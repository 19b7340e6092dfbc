// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/decor/Posyyard.h"

namespace pv::activities::decor {

const ItemChoiceSettings& Posyyard::settingsRecord() {
    static const ItemChoiceSettings settings{Data::Table::Deco, Data::Table::GardenAds, 8, {2}, {1, 2, 3}, false, 0};
    return settings;
}

Posyyard::Posyyard(const ClipInit& init) : ItemChoiceScreen(init, settingsRecord()) {}

}  // namespace pv::activities::decor
