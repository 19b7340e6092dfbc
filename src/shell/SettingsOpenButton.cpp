// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/SettingsOpenButton.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

SettingsOpenButton::SettingsOpenButton(const ClipInit& init) : Clip(init) {
    addFrameScript(1, [this] { settingsScreen_.get(*this); });
    Buttons::wire(scope(), *this, [this] { showSettings(); });
}

void SettingsOpenButton::showSettings() {
    Sounds::playButtonSound(runtime());
    if (auto p = settingsScreen_.get(*this)) p->setVisible(true);
}

}  // namespace pv
