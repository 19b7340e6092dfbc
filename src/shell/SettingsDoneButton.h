// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SettingsDoneButton: hides the settings panel (root child "settingsScreen"), which it looks
// up at its frame 1 and keeps.
#pragma once

#include "engine/display/Clip.h"
#include "shell/RootChildLink.h"

namespace pv {

class SettingsDoneButton : public Clip {
public:
    explicit SettingsDoneButton(const ClipInit& init);
    void hideSettings();

private:
    RootChildLink settingsScreen_{"settingsScreen"};
};

}  // namespace pv
