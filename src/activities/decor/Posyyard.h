// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Posyyard: the garden, an ItemChoiceScreen over eight pieces (swing, tree, pond, flowers,
// fence, bench, path, bird house), the first three locked; the tree has a second layer.
#pragma once

#include "activities/decor/ItemChoiceScreen.h"

namespace pv::activities::decor {

class Posyyard : public ItemChoiceScreen {
public:
    explicit Posyyard(const ClipInit& init);
    static const ItemChoiceSettings& settingsRecord();
};

}  // namespace pv::activities::decor
