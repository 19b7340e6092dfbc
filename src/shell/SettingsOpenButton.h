// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SettingsOpenButton: opens the settings panel (root child "settingsScreen"), which it looks
// up at its frame 1 and keeps.
#pragma once

#include "engine/display/Clip.h"
#include "shell/RootChildLink.h"

namespace pv {

class SettingsOpenButton : public Clip {
public:
    explicit SettingsOpenButton(const ClipInit& init);
    void showSettings();

private:
    RootChildLink settingsScreen_{"settingsScreen"};
};

}  // namespace pv
