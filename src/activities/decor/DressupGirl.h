// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DressupGirl: the avatar's dress-up, an ItemChoiceScreen over six outfit parts (hair, hat,
// shoes, top, bottom, dress) with the dress rule; the hair and the hat start locked.
#pragma once

#include "activities/decor/ItemChoiceScreen.h"

namespace pv::activities::decor {

class DressupGirl : public ItemChoiceScreen {
public:
    explicit DressupGirl(const ClipInit& init);
    static const ItemChoiceSettings& settingsRecord();
};

}  // namespace pv::activities::decor
