// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// WrongTap: a tap the game cannot take shows so, never a dead screen: the thing tapped gives a
// short shake (it rocks to and fro about its registration point) and the "wrong" sound plays.
// The shake turns the thing only, so it never fights a button's pressed look, which moves and
// scales it; tapped again while it shakes, it starts over from its resting angle, never drifting.
#pragma once

#include <map>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class Scope;

class WrongTap {
public:
    static constexpr double ShakeDegrees = 14;     // to each side
    static constexpr double LegSeconds = 0.06;     // one swing
    static constexpr int Swings = 5;               // right, left, right, left, home: 0.3 s

    explicit WrongTap(Scope& scope);
    ~WrongTap();

    void show(DisplayObject& thing);
    bool shaking(const DisplayObject& thing) const;

private:
    struct Shake {
        double restRotation = 0;
        Subscription tween;
    };
    using Key = std::weak_ptr<DisplayObject>;
    void swing(const Key& key, int swing);

    Scope& scope_;
    std::map<Key, Shake, std::owner_less<Key>> shakes_;
};

}  // namespace pv
