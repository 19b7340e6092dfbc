// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ExitButton: in the settings panel; opens the quit panel ("mcExitAnim") over the hub and
// closes the settings panel.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class ExitButton : public Clip {
public:
    explicit ExitButton(const ClipInit& init);
    void handleClose();
};

}  // namespace pv
