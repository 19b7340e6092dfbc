// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/ExitSubPanel.h"

#include "engine/Runtime.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "kit/Buttons.h"
#include "shell/MainClass.h"

namespace pv {

ExitSubPanel::ExitSubPanel(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("yes"), [this] { handleExitYes(); });
    Buttons::wire(scope(), child("no"), [this] { handleExitNo(); });
}

void ExitSubPanel::handleExitYes() {
    if (MainClass* root = MainClass::of(*this)) {
        root->exitGame();
    } else if (Runtime* rt = runtime(); rt && rt->services().app) {
        rt->services().app->quit(0);
    }
}

void ExitSubPanel::handleExitNo() { setVisible(false); }

}  // namespace pv
