// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/SettingsDoneButton.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

SettingsDoneButton::SettingsDoneButton(const ClipInit& init) : Clip(init) {
    addFrameScript(1, [this] { settingsScreen_.get(*this); });
    Buttons::wire(scope(), *this, [this] { hideSettings(); });
}

void SettingsDoneButton::hideSettings() {
    if (auto p = settingsScreen_.get(*this)) p->setVisible(false);
    Sounds::playButtonSound(runtime());
}

}  // namespace pv
