// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/ExitButton.h"

#include "engine/Runtime.h"
#include "kit/Buttons.h"
#include "kit/ParentalGate.h"
#include "kit/Sounds.h"
#include "shell/MainClass.h"

namespace pv {

ExitButton::ExitButton(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), *this, [this] { handleClose(); });
}

void ExitButton::handleClose() {
    Sounds::playButtonSound(runtime());
    Clip* root = MainClass::rootOf(*this);
    if (!root) return;
    auto openQuitPanel = [life = root->weak_from_this(), root] {
        if (life.expired()) return;
        if (auto quitPanel = root->child("mcExitAnim")) quitPanel->setVisible(true);
        if (auto settings = root->child("settingsScreen")) settings->setVisible(false);
    };
    // A parent may have put the way out behind the grown-ups' gate (off: the panel at once).
    if (Runtime* rt = runtime()) ParentalGate::ask(*rt, openQuitPanel, ParentalGate::Guarding::Controls);
    else openQuitPanel();
}

}  // namespace pv
