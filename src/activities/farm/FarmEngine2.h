// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmEngine2: the second farm variant, which the holder's frame "Replay" holds. It behaves as
// FarmEngine with parcels of class ParcelEngine2 and rebuilds itself through "Replay2".
#pragma once

#include "activities/farm/FarmEngine.h"

namespace pv::activities::farm {

class FarmEngine2 : public FarmEngine {
public:
    explicit FarmEngine2(const ClipInit& init) : FarmEngine(init, SecondFarm) {}
};

}  // namespace pv::activities::farm
