// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// MinigamePanel: what a mini-game panel "minigame_panel" offers the bath game. The game grows
// it in, then calls init() to start it; the panel announces "finished" (finish()) when it is
// over. What it shows and how it is played is the panel's own.
#pragma once

#include "engine/display/Clip.h"

namespace pv::activities::bath {

class MinigamePanel : public Clip {
public:
    static constexpr const char* Finished = "finished";

    using Clip::Clip;
    virtual void init() = 0;

protected:
    void finish() { dispatchEvent(Finished); }
};

}  // namespace pv::activities::bath
