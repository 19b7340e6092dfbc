// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/WrongTap.h"

#include "engine/time/Scope.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

// The swings from the resting angle, as parts of ShakeDegrees; the last brings the thing home.
constexpr double SwingOffsets[WrongTap::Swings] = {1, -1, 0.6, -0.6, 0};

}  // namespace

WrongTap::WrongTap(Scope& scope) : scope_(scope) {}

WrongTap::~WrongTap() = default;

void WrongTap::show(DisplayObject& thing) {
    Sounds::wrong(scope_.runtime());
    std::shared_ptr<DisplayObject> held = thing.shared_from_this();
    Key key = held;
    auto it = shakes_.find(key);
    if (it == shakes_.end()) it = shakes_.emplace(key, Shake{thing.rotation(), {}}).first;
    it->second.tween.cancel();
    swing(key, 0);
}

bool WrongTap::shaking(const DisplayObject& thing) const {
    for (const auto& [key, shake] : shakes_) {
        if (key.lock().get() == &thing) return true;
    }
    return false;
}

void WrongTap::swing(const Key& key, int n) {
    auto it = shakes_.find(key);
    std::shared_ptr<DisplayObject> thing = key.lock();
    if (it == shakes_.end()) return;
    if (!thing || n >= Swings) {
        if (thing) thing->setRotation(it->second.restRotation);
        shakes_.erase(it);
        return;
    }
    TweenProps props;
    props.rotation = it->second.restRotation + SwingOffsets[n] * ShakeDegrees;
    it->second.tween = scope_.tween(*thing, LegSeconds, props, {}, [this, key, n] { swing(key, n + 1); });
}

}  // namespace pv
