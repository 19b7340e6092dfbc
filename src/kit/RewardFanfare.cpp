// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/RewardFanfare.h"

#include "engine/display/Clip.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"

namespace pv::RewardFanfare {

void playRewardFanfare(const DisplayObject& from) { AppLink::of(from).playRewardFanfare(); }

void gotols(DisplayObject& screen) {
    playRewardFanfare(screen);
    Clip* root = AppLink::rootOf(screen);
    if (!root) return;
    // The delayed call holds the root weakly: it does not keep it alive, and does nothing if the
    // root is gone by then.
    std::weak_ptr<DisplayObject> weakRoot = root->shared_from_this();
    screen.scope().delay(HubDelaySeconds, [weakRoot] {
        if (auto r = weakRoot.lock()) AppLink::of(*r).goToHub();
    });
}

}  // namespace pv::RewardFanfare
