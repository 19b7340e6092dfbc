// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DecorationScreen: the five eggs as the child decorated them (pattern and picture from the
// game state), three items to step through, the dressed avatar. Tapping an egg opens the
// drawing screen for it; "nextButton" ends with the reward fanfare and the hub 1.5 s later;
// "replay" goes back to the title card.
#pragma once

#include <string>

#include "engine/display/Clip.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::eggs {

class DecorationScreen : public Clip {
public:
    static constexpr double PictureScale = 0.4;
    static constexpr double PictureX = -160;
    static constexpr double PictureY = -90;
    static constexpr const char* Items = "abc";  // "a_button" steps "a_holder", ...

    explicit DecorationScreen(const ClipInit& init);

    void changeNail(int n);
    void changeFrame(const std::string& buttonName);
    void changeScene();
    void replayGame();

    static void declare(ArtNeeds& needs);

private:
    void setUp();
    void showEgg(int n);
    bool setUpDone_ = false;
};

}  // namespace pv::activities::eggs
