// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BubblesHolder: the bubble-game holder clip, placed by the art on the game's root frame.
// On its frame 1 it starts the googly eyes ("black" and "black2", radius 5: their rest
// positions are read before the game exists), wires the leave-game panel (its "yes" leaves
// without saving: the game changes nothing that is stored), shows the stored dog-house
// choices on "holder_1" to "holder_4", and makes the game controller for its play area.
#pragma once

#include <memory>

#include "activities/bubbles/Bubbles.h"
#include "engine/display/Clip.h"
#include "kit/GooglyEyes.h"
#include "kit/LeaveGamePanel.h"

namespace pv {
class ArtContract;
}

namespace pv::activities::bubbles {

class BubblesHolder : public Clip {
public:
    static constexpr double EyeRadius = 5;
    static constexpr int DogHouseChoices = 4;

    explicit BubblesHolder(const ClipInit& init);

    Bubbles* game() const { return game_.get(); }
    GooglyEyes& eyes() { return eyes_; }
    LeaveGamePanel& leavePanel() { return panel_; }

    static void declare(ArtContract& contract);

private:
    GooglyEyes eyes_;
    LeaveGamePanel panel_;
    std::unique_ptr<Bubbles> game_;
};

}  // namespace pv::activities::bubbles
