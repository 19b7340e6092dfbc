// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ParcelEngine2: the parcel of the second farm variant (FarmEngine2); it behaves as
// ParcelEngine and calls back the farm that holds it.
#pragma once

#include "activities/farm/ParcelEngine.h"

namespace pv::activities::farm {

class ParcelEngine2 : public ParcelEngine {
public:
    explicit ParcelEngine2(const ClipInit& init) : ParcelEngine(init) {}
};

}  // namespace pv::activities::farm
