// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// MinigameTool: the tool "minigameTool_" + step, carried onto "hitZone" to open a mini-game.
// Held, it shows frame 2; once it is over the zone it is let go, and a second later the
// dimming layer "overlay" fades in and the panel "minigame_panel" grows in (1 s each), after
// which the panel's init() starts it. When the panel announces "finished" both go away again
// (1 s), the tool and the hint are hidden and the step is done.
#pragma once

#include "activities/bath/HeldTool.h"

namespace pv::activities::bath {

class MinigamePanel;

class MinigameTool final : public HeldTool {
public:
    static constexpr double OpenDelaySeconds = 1;
    static constexpr double FadeSeconds = 1;

    using HeldTool::HeldTool;

private:
    void pressed() override;   // startDragMinigameTool
    void tick() override;      // checkMinigameReady
    void released() override;  // stopDragMinigameTool
    void goMinigame();
    void initMinigame();
    void finishMinigame();
    void finishStep();

    Subscription opening_, finished_;
};

}  // namespace pv::activities::bath
