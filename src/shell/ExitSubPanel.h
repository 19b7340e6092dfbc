// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ExitSubPanel: the quit panel (root child "mcExitAnim"). "yes" quits the app at once,
// "no" hides the panel. No sounds.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class ExitSubPanel : public Clip {
public:
    explicit ExitSubPanel(const ClipInit& init);
    void handleExitYes();
    void handleExitNo();
};

}  // namespace pv
