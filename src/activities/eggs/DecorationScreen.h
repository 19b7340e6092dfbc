// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DecorationScreen: the five eggs as the child decorated them (pattern and picture from the
// game state), three items to step through, the dressed avatar. Tapping an egg opens the
// drawing screen for it; "nextButton" ends with the reward fanfare and the hub 1.5 s later;
// "replay" goes back to the title card. The hint hand "tapAn" points at the next plain egg
// (none painted, no pattern; at "nextButton" once every egg is done): at once on a first
// visit (Data::eggs.showAnim), and after the idle time without a touch on every visit.
// The back button and the leave-game panel of every game are there all the while; every egg
// is already kept as its drawing screen's "Done!" left it, so "yes" loses nothing.
#pragma once

#include <string>

#include "engine/display/Clip.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"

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

    // The egg the hint points at: the first plain one, or 0 when every egg is decorated.
    static int nextPlainEgg();
    const IdleHint& idleHint() const { return idle_; }
    LeaveGamePanel& leavePanel() { return panel_; }

    void changeNail(int n);
    void changeFrame(const std::string& buttonName);
    void changeScene();
    void replayGame();

    static void declare(ArtNeeds& needs);

private:
    void setUp();
    void showEgg(int n);
    IdleHint::Gesture nextMove() const;

    IdleHint idle_;
    LeaveGamePanel panel_;
    Point handOffset_;  // where the art puts the hand beside the egg it points at
    bool setUpDone_ = false;
};

}  // namespace pv::activities::eggs
