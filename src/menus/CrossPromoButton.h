// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CrossPromoButton: opens the carousel panel (root child "ad_mc2") and hides the banner.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class CrossPromoButton : public Clip {
public:
    explicit CrossPromoButton(const ClipInit& init);
    void openPanel();
};

}  // namespace pv
