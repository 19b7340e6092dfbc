// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// QuietRateButton: the rate button of the second kind: as RateButton, without the sound.
#pragma once

#include "menus/RateButton.h"

namespace pv {

class QuietRateButton : public RateButton {
public:
    using RateButton::RateButton;

protected:
    bool withSound() const override { return false; }
};

}  // namespace pv
