// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/ExitButton.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"
#include "shell/MainClass.h"

namespace pv {

ExitButton::ExitButton(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), *this, [this] { handleClose(); });
}

void ExitButton::handleClose() {
    if (Clip* root = MainClass::rootOf(*this)) {
        if (auto quitPanel = root->child("mcExitAnim")) quitPanel->setVisible(true);
        if (auto settings = root->child("settingsScreen")) settings->setVisible(false);
    }
    Sounds::playButtonSound();
}

}  // namespace pv
