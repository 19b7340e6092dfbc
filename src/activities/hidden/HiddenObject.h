// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HiddenObject: the garden as the child decorated it, with things hidden in it. The tutorial
// panel ("tut", the avatar beside it) explains the task; its "next" hides both. Each hidden
// thing ("obj_" + N) found by a tap counts once: the stars burst where it was, it flies to its
// own marker ("sign_" + N, by the bucket) and, on arrival, disappears and fills the bucket one
// frame further. With the last find, while it still flies, the end picture, the avatar and
// "next" appear; "next" moves the clip that holds the game to its next frame. After the idle
// time without a touch the kit's hand taps at the tutorial's "next", then at a thing still
// hidden (the first by stacking order), at last at the end's "next".
// The back button and the leave-game panel of every game are there all the while; with the
// end up, "back" leads home at once.
#pragma once

#include <map>
#include <string>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::hidden {

class HiddenObject : public Clip {
public:
    static constexpr int GardenChoices = 8;  // "holder_1" ... "holder_8"
    static constexpr int AvatarParts = 6;    // the avatar's "holder_1" ... "holder_6"
    static constexpr int ShippedThings = 20; // what the shipped art hides (the game counts them)
    static constexpr double FlightSeconds = 0.5;
    static constexpr double StarsOffset = 50;  // the burst is drawn around (50, 50)
    static constexpr const char* ObjectPrefix = "obj_";
    static constexpr const char* SignPrefix = "sign_";

    explicit HiddenObject(const ClipInit& init);

    // The handlers: the tutorial's "next", a tap on a hidden thing, the end of its flight, and
    // the end's "next".
    void invTut();
    void getObj(const std::string& objectName);
    void endTween(int n);
    void gonext();

    // The things still to find.
    int totalItems() const { return totalItems_; }
    // What the hint taps at now.
    IdleHint::Gesture nextMove() const;
    IdleHint& idleHint() { return idle_; }
    LeaveGamePanel& leavePanel() { return panel_; }

    // What the game looks up in its art, for the art contract.
    static void declare(ArtNeeds& needs);

private:
    // The found thing above the garden and the other things, just beneath the bucket, so that
    // it is seen all the way and drops in behind the bucket's rim.
    void raiseForFlight(DisplayObject& object);
    void trace(const std::string& text);

    IdleHint idle_;
    LeaveGamePanel panel_;
    ClipPtr bucket_, stars_;
    DisplayObjectPtr tut_, girl_, end_, next_;
    std::map<std::string, Subscription> findHandlers_;
    int totalItems_ = 0;
};

}  // namespace pv::activities::hidden
