// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// WrongTap: a tap the game cannot take shows so, never a dead screen: the thing tapped gives a
// short shake from side to side and the "wrong" sound plays. A thing tapped again while it
// shakes starts its shake over from where it rests, so it never drifts.
#pragma once

#include <map>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class Scope;

class WrongTap {
public:
    static constexpr double ShakeDistance = 10;    // stage units to each side
    static constexpr double LegSeconds = 0.06;     // one swing
    static constexpr int Swings = 5;               // right, left, right, left, home: 0.3 s

    explicit WrongTap(Scope& scope);
    ~WrongTap();

    void show(DisplayObject& thing);
    bool shaking(const DisplayObject& thing) const;

private:
    struct Shake {
        double restX = 0;
        Subscription tween;
    };
    using Key = std::weak_ptr<DisplayObject>;
    void swing(const Key& key, int swing);

    Scope& scope_;
    std::map<Key, Shake, std::owner_less<Key>> shakes_;
};

}  // namespace pv
