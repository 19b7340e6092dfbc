// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// AppLink: the app as a game sees it, the few things a game asks of the shell: back to the hub,
// to the loading screen (which shows an interstitial and returns to the hub), the reward
// fanfare, the interstitial with its three outcomes, saving the game state. The root clip
// (the shell's MainClass) implements it; a game finds it through its own display object.
#pragma once

#include <memory>
#include <string>

namespace pv {

class Clip;
class DisplayObject;
class Runtime;

class AppLink {
public:
    enum class InterstitialOutcome {
        Absent,     // no interstitial at all: the caller abandons its action
        NotLoaded,  // one exists but has no advert ready; nothing shown
        Shown       // the loaded advert was told to show
    };

    virtual ~AppLink() = default;

    virtual void goToHub() = 0;              // the root clip to "LS"
    virtual void goToLoading() = 0;          // the root clip to "loading"
    virtual void playRewardFanfare() = 0;    // the root child "rewardAnim" from frame 2, then the bell
    virtual InterstitialOutcome showInterstitial() = 0;
    virtual void saveState() = 0;            // the persistent game state to the store

    // The app above `from`: the root clip when it implements AppLink, else a plain link that
    // moves whatever root clip there is by its labels (small test fixtures). The reference is
    // for the call at hand; do not keep it.
    static AppLink& of(const DisplayObject& from);
    // The root clip above `from` (the top clip under the stage), else the root of the
    // object's Runtime; nullptr when there is none.
    static Clip* rootOf(const DisplayObject& from);
    // The Runtime `from` belongs to: that of the nearest clip at or above it.
    static Runtime* runtimeOf(const DisplayObject& from);
    // One line to the debug trace of that Runtime (nothing when there is none).
    static void trace(const DisplayObject& from, const std::string& line);
    // The family edition (advert mode "off" in force): no advert is shown or offered, so
    // nothing is locked behind one and no button carries an advert's badge. False without a
    // Runtime or its config.
    static bool advertsOff(const DisplayObject& from);
};

}  // namespace pv
