// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Dressup: the catch-and-dress game. A tutorial ("tut", the avatar "girl" beside it) explains
// the catch mini-game; its "next" starts the game in "minigame_mc" (kit/CatchGame). When the
// basket is full, the end picture "end_mc", the avatar and "done" show; "done" moves the clip
// that holds this screen on to its next frame (the avatar's dress-up). Children named
// "<word>_button" step "<word>_holder" (and "<word>Under_holder") through their variants,
// storing nothing. The sun's pupils ("black", "black2") follow the pointer. The back button
// and the leave-game panel of every game are there all the while; with the end up, "back"
// leads home at once.
#pragma once

#include <memory>
#include <string>

#include "kit/CatchGame.h"
#include "engine/display/Clip.h"
#include "kit/GooglyEyes.h"
#include "kit/LeaveGamePanel.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::decor {

class Dressup : public Clip {
public:
    static constexpr double EyesRadius = 3;
    // The items fall across the whole screen and go below its bottom edge.
    static constexpr double SpawnWidth = 1180;
    static constexpr double GoneBelowY = 850;

    explicit Dressup(const ClipInit& init);
    ~Dressup() override;

    // The tutorial's "next": the mini-game starts.
    void invTut();
    // "done": the holding clip moves on to its next frame.
    void goEnd2();
    // A "<word>_button" tapped: "<word>_holder" to its next variant, "<word>Under_holder" along.
    void stepItem(const std::string& buttonName);

    // The mini-game (nullptr when the art lacks one of its pieces).
    CatchGame* game() const { return game_.get(); }
    LeaveGamePanel& leavePanel() { return panel_; }

    static void declare(ArtNeeds& needs);
    static CatchSettings catchSettings();

private:
    void endMiniGame();
    void setVisible(const char* child, bool visible);

    GooglyEyes eyes_;
    LeaveGamePanel panel_;
    std::unique_ptr<CatchGame> game_;
};

}  // namespace pv::activities::decor
