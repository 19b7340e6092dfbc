// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ItemChoiceScreen: a decorating screen where each slot N of a scene ("holder_N", with an
// optional second layer "extra_N") steps through its variants when its "button_N" is tapped.
// Every change is stored in the slot's choice table and saved at once. A slot may start under
// a lock overlay "ad_N", which a tap removes for good (with an interstitial when one is
// ready). "done" plays the reward fanfare and returns to the hub 1.5 s later. After the idle
// time without a touch the kit's hand taps at the first item button not yet tried on this
// visit (past locked slots), and at "done" once every one has been.
//
// A slot button's picture "icon" (a clip with the slot's variants as frames) shows the
// variant its slot shows now, so a button always pictures what is worn or built. On the
// avatar (the dress rule) a tap on the top, the bottom or the dress while that piece is not
// worn puts it on as it is, without stepping it: the child gets the piece the button shows.
// The back button and the leave-game panel of every game are there all the while; as every
// choice is already stored, "yes" saves and leaves with nothing lost.
#pragma once

#include <memory>
#include <set>

#include "activities/decor/ItemChoiceSettings.h"
#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"

namespace pv {
class ArtNeeds;
class GooglyEyes;
}  // namespace pv

namespace pv::activities::decor {

class ItemChoiceScreen : public Clip {
public:
    ItemChoiceScreen(const ClipInit& init, ItemChoiceSettings settings);
    ~ItemChoiceScreen() override;

    const ItemChoiceSettings& settings() const { return settings_; }

    // Button N: the next variant of slot N (or, on the avatar, the piece put on), stored and
    // saved.
    void chengeItem(int n);
    // Overlay N: shows a ready interstitial and unlocks the slot for good; when the app has
    // no interstitial at all, nothing changes.
    void showAd(int n);
    // "done": the fanfare, then the hub 1.5 s later; later taps do nothing.
    void goEnd();

    // What the hint taps at now.
    IdleHint::Gesture nextMove() const;
    IdleHint& idleHint() { return idle_; }
    LeaveGamePanel& leavePanel() { return panel_; }

    // What the screen looks up in its art, for the room's art contract.
    static void declare(ArtNeeds& needs, const ItemChoiceSettings& settings);

private:
    void setUpHolder(DisplayObject& holder, int n);
    // Button N's "icon", where it has one, to the frame its slot now shows.
    void showOnButton(int n, int frame);
    bool usesExtras() const { return !settings_.extras.empty(); }

    ItemChoiceSettings settings_;
    IdleHint idle_;
    LeaveGamePanel panel_;
    std::set<int> tried_;  // the slots whose button was tapped on this visit
    Subscription doneClick_;
    std::unique_ptr<GooglyEyes> eyes_;
};

}  // namespace pv::activities::decor
