// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HiddenObjectHolder: the clip that holds the hidden-object game, placed on the game's root
// frame. Frame 1 holds the game ("game"); the game's "next" moves the holder to frame 2, the
// finishing card ("card"), whose "home" goes back to the hub.
#pragma once

#include "engine/display/Clip.h"

namespace pv {
class ArtContract;
}

namespace pv::activities::hidden {

class HiddenObjectHolder : public Clip {
public:
    static constexpr int CardFrame = 2;
    static constexpr const char* GameName = "game";
    static constexpr const char* CardName = "card";
    static constexpr const char* HomeName = "home";

    explicit HiddenObjectHolder(const ClipInit& init);

    // The finishing card's "home": the button sound, then the hub.
    void goHome();

    static void declare(ArtContract& contract);

private:
    // The script of the card's frame: wires the card's "home" through the card's own scope.
    void showCard();
};

}  // namespace pv::activities::hidden
