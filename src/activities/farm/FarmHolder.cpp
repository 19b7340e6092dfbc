// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmHolder.h"

#include "activities/farm/FarmVariant.h"
#include "engine/art/ArtContract.h"

namespace pv::activities::farm {

FarmHolder::FarmHolder(const ClipInit& init) : Clip(init) {}

void FarmHolder::rebuildAt(const std::string& label) {
    if (frameOfLabel(label) == currentFrame()) {
        rebuildFrame();
    } else {
        gotoAndStop(label);
    }
}

void FarmHolder::declare(ArtNeeds& needs) {
    needs.labels({FirstFarm.rebuildLabel, SecondFarm.rebuildLabel}).child("farm");
}

}  // namespace pv::activities::farm
